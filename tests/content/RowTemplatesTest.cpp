/*
 * Instantiates each numbered row template thirty times and checks its direct children: their
 * distance sideways from the root, the tags that rows 0 and 1 are counted by, and the number of
 * coins. The templates come from the resource store after four registration calls, and no frame is
 * stepped, so the pieces are judged exactly as built. At the end the harness log is read, and a
 * warning from any of the builds fails the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/RunServices.h"
#include "content/templates/GhostTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/PickupTemplates.h"
#include "content/templates/RowTemplates.h"
#include "platform/object/SceneObject.h"
#include "support/SceneHarness.h"
#include "world/SpawnManager.h"

namespace gloom {
namespace {

// Every piece below a row's root (its direct children), with its place relative to the root.
void eachPiece(SceneObject& root, const std::function<void(SceneObject&, Vec3)>& visit) {
    // The copies stand at y = 0, 10 and so on up to 290, so only offsets from the root compare
    // between them.
    const Vec3 origin = root.transform().position();
    for (Transform* child : root.transform().children()) {
        visit(child->object(), child->object().transform().position() - origin);
    }
}

TEST(RowTemplatesTest, RowsKeepTheirKindsStayBetweenTheWallsAndNeverCarpetTheClimbWithCoins) {
    test::SceneHarness h{4};
    test::RunServices services{h};
    services.provideTo(h.engine());
    registerPickupTemplates(services.resources);
    registerHazardTemplates(services.resources);
    registerGhostTemplates(services.resources);
    registerRowTemplates(services.resources);
    h.load();

    for (int i = 0; i < SpawnManager::kTemplateCount; ++i) {
        SCOPED_TRACE("Rows/" + std::to_string(i));
        const Template* row = services.resources.getTemplate("Rows/" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        const float reach = SpawnManager::isCentred(i) ? 2.5f : 1.0f;
        // Keeps the richest of the thirty copies, so a single copy with three coins is enough to
        // fail the row.
        int mostCoins = 0;
        for (int copy = 0; copy < 30; ++copy) {  // the rows with a random choice show every choice
            SceneObject& root = h.scene().instantiate(*row, {0, 10.0f * static_cast<float>(copy), 2});
            int coins = 0, pieces = 0;
            eachPiece(root, [&](SceneObject& piece, Vec3 at) {
                ++pieces;
                if (piece.compareTag("Coin")) ++coins;
                EXPECT_LE(std::abs(at.x), reach) << piece.name();
                if (i == 0) {
                    EXPECT_TRUE(piece.compareTag("Coin")) << piece.name();  // counted as coin rows
                }
                if (i == 1) {
                    EXPECT_TRUE(piece.compareTag("Explosion")) << piece.name();  // and explosion rows
                }
            });
            EXPECT_GT(pieces, 0);
            mostCoins = std::max(mostCoins, coins);
            // Gone before the next copy is built, so the scene does not fill up over the loop.
            root.destroyImmediate();
        }
        EXPECT_LE(mostCoins, 2);
    }
    for (const auto& line : h.log().lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace gloom
