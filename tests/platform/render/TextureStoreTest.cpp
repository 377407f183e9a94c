// Textures registered with their pixels, and textures painted on the first request of their pixels.

#include <gtest/gtest.h>

#include "platform/render/TextureStore.h"

namespace gloom {
namespace {

Image filled(int w, int h, std::uint8_t red) {
    return Image(w, h, Rgba8{red, 0, 0, 255});
}

TEST(TextureStore, APaintedTextureKnowsItsSizeAndIsPaintedOnceWhenItsPixelsAreAskedFor) {
    TextureStore store;
    int paints = 0;
    const TextureId id = store.addPainted("art/page", {4, 2}, [&] {
        ++paints;
        return filled(4, 2, 200);
    });
    EXPECT_EQ(store.find("art/page"), id);
    EXPECT_EQ(store.sizeOf(id), (TextureSize{4, 2}));
    EXPECT_FALSE(store.painted(id));
    EXPECT_EQ(paints, 0) << "the size is known without painting";

    EXPECT_EQ(store.image(id).at(3, 1).r, 200);
    EXPECT_TRUE(store.painted(id));
    store.image(id);
    EXPECT_EQ(paints, 1) << "painted once and kept";
    EXPECT_EQ(store.version(id), 1u) << "painting is not a new version: a drawer uploads it once";
}

TEST(TextureStore, ReplacingATextureByNameKeepsItsIdAndCountsAVersion) {
    struct Case {
        const char* what;
        bool firstPainted, secondPainted;
    };
    const Case cases[] = {
        {"pixels by pixels", false, false},
        {"pixels by a painter", false, true},
        {"a painter by pixels", true, false},
        {"a painter by a painter", true, true},
    };
    for (const Case& c : cases) {
        TextureStore store;
        auto put = [&](bool painted, int size, std::uint8_t red) {
            if (!painted) return store.add("t", filled(size, size, red));
            return store.addPainted("t", {size, size}, [=] { return filled(size, size, red); });
        };
        const TextureId first = put(c.firstPainted, 2, 10);
        const TextureId second = put(c.secondPainted, 3, 20);
        EXPECT_EQ(first, second) << c.what;
        EXPECT_EQ(store.version(second), 2u) << c.what;
        EXPECT_EQ(store.sizeOf(second), (TextureSize{3, 3})) << c.what;
        EXPECT_EQ(store.image(second).at(2, 2).r, 20) << c.what;
    }
}

TEST(TextureStore, UnknownIdsAnswerWithThePlainWhiteTexture) {
    TextureStore store;
    EXPECT_EQ(store.find("nothing"), 0u);
    EXPECT_EQ(store.sizeOf(99), (TextureSize{1, 1}));
    EXPECT_EQ(store.image(99).at(0, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(store.painted(99));
    EXPECT_EQ(store.version(99), 0u);
}

}  // namespace
}  // namespace gloom
