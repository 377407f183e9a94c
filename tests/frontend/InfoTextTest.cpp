/*
 * Checks the marker that tells how far the stored best height lies ahead and what the world best
 * is. One test calls compose directly with a wording and two numbers; the others store a best in
 * the profile, load a scene through marker() and read the value, sentence or label. The stored
 * best must be set before marker() is called, because the value and sentence are read straight
 * after its single frame. The label stays empty until show() is called.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/PlayerManager.h"
#include "frontend/InfoText.h"
#include "platform/render/TextMesh.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr const char* kTable =
    "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n"
    "A %_%/nW %&%\nB %_% W %&%\nC %&% %_%\n";

struct InfoFixture : ::testing::Test {
    test::SceneHarness harness{7};
    ResourceStore resources{"/nonexistent", harness.log()};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());

    void SetUp() override {
        resources.addText("Languages", kTable);
        harness.engine().provide(resources);
        harness.engine().provide(*profile);
    }
    // Each call loads a scene of its own, so the returned reference is meant for use before the
    // next call. The frame of zero length lets the marker work out its sentence without any time
    // passing.
    InfoText& marker(float y, float worldBest, bool withPlayer = true) {
        InfoText* info = nullptr;
        harness.load([&](Scene& s) {
            if (withPlayer) {
                // Only its world best is read here: the run itself stays off.
                auto& run = s.createObject("Player").addComponent<PlayerManager>();
                run.maxHeight = worldBest;
                run.setEnabled(false);
            }
            SceneObject& m = s.createObject("infoText");
            m.transform().setPosition({0, y, 3});
            m.createChild("label").addComponent<TextMesh>();
            info = &m.addComponent<InfoText>();
        });
        harness.step(0.0f);
        return *info;
    }
};

TEST(InfoTextCompose, ShowsOnlyWhatIsKnownInOneWording) {
    struct Case {
        const char* name;
        float distanceKm, worldBestKm;
        const char* sentence;
    };
    // A part is shown only for a distance above zero or a world best that is not negative. A part
    // left out takes its line break with it.
    const Case cases[] = {
        {"best ahead, world best known", 0.35f, 12.5f, "Only 0.35km to go\nWorld best: 12.5km"},
        {"signed out (no world best)", 0.35f, -0.01f, "Only 0.35km to go"},
        {"best already beaten", -0.7f, 12.5f, "World best: 12.5km"},
        {"level with the best", 0, 12.5f, "World best: 12.5km"},
        {"neither", -0.7f, -0.01f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InfoText::compose("Only %_% to go/nWorld best: %&%", c.distanceKm, c.worldBestKm), c.sentence)
            << c.name;
    }
}

TEST_F(InfoFixture, DistanceToTheStoredBestInKm) {
    struct Case {
        float best, y, km;
    };
    // The value is (best - y) / 100, rounded to two decimals with ties going to the even digit:
    // 212.5 gives 2.12, while 213.5 gives 2.14.
    const Case cases[] = {{140.4f, 70, 0.7f}, {70, 70, 0}, {0, 70, -0.7f}, {212.5f, 0, 2.12f}, {213.5f, 0, 2.14f}};
    for (const Case& c : cases) {
        profile->setFloat("MaxHeight", c.best);
        EXPECT_FLOAT_EQ(marker(c.y, 3.5f).value(), c.km) << c.best << " " << c.y;
    }
}

TEST_F(InfoFixture, TheMarkerSpeaksInTheFirstWordingOnly) {
    profile->setFloat("MaxHeight", 300);
    // Twenty fresh scenes, since a wording drawn at random could match "A" once by luck. The
    // distance is (300 - 70) / 100 = 2.3.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(marker(70, 4).sentence(), "A 2.3km\nW 4km");
    profile->setFloat("MaxHeight", 0);
    EXPECT_EQ(marker(140, 2.5f).sentence(), "W 2.5km");
}

TEST_F(InfoFixture, NothingToSayShowsNothing) {
    profile->setFloat("MaxHeight", 10);
    InfoText& info = marker(70, -0.01f);  // signed out, best below the marker
    EXPECT_EQ(info.sentence(), "");
    TextMesh* label = info.object().getComponentInChildren<TextMesh>();
    // The text set by hand shows that show() leaves the label alone when the sentence is empty,
    // rather than blanking it.
    label->text = "before";
    info.show(1.0f);
    EXPECT_EQ(label->text, "before");
}

TEST_F(InfoFixture, ShowsBrieflyOnlyWhenAsked) {
    profile->setFloat("MaxHeight", 100);
    InfoText& info = marker(30, 1);
    TextMesh* label = info.object().getComponentInChildren<TextMesh>();
    EXPECT_EQ(label->text, "");  // computed, not shown
    info.show(1.0f);
    EXPECT_EQ(label->text, info.sentence());
    harness.stepSeconds(0.9f);
    EXPECT_EQ(label->text, info.sentence());
    harness.stepSeconds(0.2f);
    EXPECT_EQ(label->text, "");
}

}  // namespace
}  // namespace gloom
