/*
 * Checks the art the game paints in code: which sprite paths exist, how large each sprite is, and
 * what its pixels look like. One texture store is filled for the whole suite and a map leads from
 * path to sprite; the tests look a sprite up there and read its pixels from the store's image.
 * Images are painted when they are asked for, not at registration, so tests that depend on an
 * unpainted store or on other input register the art again in a store of their own. Pixel checks
 * use thresholds instead of exact colours, except where two paintings of the same art are
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/art/ArtLibrary.h"

namespace gloom {
namespace {

// The registered art is shared by all tests here, since painting it anew for each would be slow.
// Tests only look sprites up and read images, so their order does not matter.
class ArtLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        textures_ = new TextureStore;
        // A map keeps one entry per path, so a path registered twice would go unnoticed here;
        // EveryPathOnceAndNothingElse compares the list's length for that.
        for (auto& [path, sprite] : registerGameArt(*textures_)) sprites_[path] = sprite;
    }
    static void TearDownTestSuite() {
        delete textures_;
        sprites_.clear();
    }
    // Null for a path that is not registered, which the test of missing looks relies on. Others
    // must check before dereferencing.
    static SpriteRef sprite(const std::string& path) {
        auto it = sprites_.find(path);
        return it == sprites_.end() ? nullptr : it->second;
    }
    // Fraction of the sprite's pixels that are mostly opaque, and whether its colours or alpha vary.
    static float coverage(const Sprite& s, bool* varied = nullptr) {
        // A sprite may be one piece of a larger page, so only its own rectangle is read.
        const Image& img = textures_->image(s.texture);
        int solid = 0;
        std::set<int> tones;
        for (int y = s.y; y < s.y + s.height; ++y) {
            for (int x = s.x; x < s.x + s.width; ++x) {
                Rgba8 p = img.at(x, y);
                if (p.a > 128) ++solid;
                // Colours are grouped coarsely, 16 levels per channel and 4 of alpha, so that
                // slight differences do not count as variety. Opaque pure red gives (15 * 256) * 4
                // + 3 = 15363. Fully clear pixels are left out, as their colour is not seen.
                if (p.a > 0) tones.insert(((p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16) * 4 + p.a / 64);
            }
        }
        // Three groups are asked for, so a flat fill with a single soft edge tone is still not
        // varied.
        if (varied) *varied = tones.size() >= 3;
        return float(solid) / float(s.width * s.height);
    }
    static TextureStore* textures_;
    static std::map<std::string, SpriteRef> sprites_;
};

TextureStore* ArtLibraryTest::textures_ = nullptr;
std::map<std::string, SpriteRef> ArtLibraryTest::sprites_;

// The complete list of paths, written out apart from the library so that a sprite added, dropped
// or renamed there fails the test until this list is changed too.
std::vector<std::string> expectedPaths() {
    std::vector<std::string> paths = {"Player/black", "Player/blackclosed"};
    for (int i = 1; i <= 11; ++i) {
        for (const char* p : {"Player/", "Player/black"}) paths.push_back(p + std::to_string(i));
        // Look 11 has no closed face, in the bright or the dark set, so closed paths stop at 10.
        if (i != 11) {
            for (const char* p : {"Player/closed", "Player/blackclosed"}) paths.push_back(p + std::to_string(i));
        }
    }
    for (const char* p :
         {"Items/coin",          "Items/explosion",  "Items/key",         "Items/chest",      "Items/heart",
          "Items/shield",        "Items/magnet",     "Items/coinMagnet",  "Items/bigWin",     "Items/plasma",
          "Items/jumpTrack",     "Items/dark",       "Items/glitchGlass", "Hazards/brick",    "Hazards/brickAlt",
          "Hazards/deadlyBrick", "Hazards/saw",      "Hazards/gun",       "Hazards/bullet",   "Hazards/electric",
          "Hazards/fallingObj",  "Hazards/hole",     "Hazards/ghost",     "Hazards/bigGhost", "Hazards/finish",
          "Hazards/bigGhostEye", "World/platform",   "World/wall",        "World/cloud",      "World/star",
          "World/particle",      "World/spark",      "World/ring",        "UI/panel",         "UI/button",
          "UI/buttonRound",      "UI/sliderBack",    "UI/sliderFill",     "UI/sliderHandle",  "UI/stroke",
          "UI/iconPause",        "UI/iconPlay",      "UI/iconHome",       "UI/iconHeart",     "UI/iconCoin",
          "UI/iconKey",          "UI/iconChest",     "UI/iconChestOpen",  "UI/iconTrophy",    "UI/iconSound",
          "UI/iconMute",         "UI/iconQuest",     "UI/iconShop",       "UI/iconStar",      "UI/iconLock",
          "UI/iconClose",        "UI/iconTwoPlayers"}) {
        paths.push_back(p);
    }
    // Superpower icons count from 1 to 7, while the explosions, environments and eyes below count
    // from 0.
    for (int i = 1; i <= 7; ++i) paths.push_back("UI/iconSuperpower" + std::to_string(i));
    for (int i = 0; i < 6; ++i) paths.push_back("Shop/explosion" + std::to_string(i));
    for (int i = 0; i < 9; ++i) paths.push_back("Shop/environment" + std::to_string(i));
    for (int i = 0; i < 5; ++i) paths.push_back("World/eye" + std::to_string(i));
    return paths;
}

TEST_F(ArtLibraryTest, EveryPathOnceAndNothingElse) {
    std::set<std::string> want;
    for (const std::string& p : expectedPaths()) want.insert(p);
    std::set<std::string> got;
    for (const auto& [path, s] : sprites_) got.insert(path);
    EXPECT_EQ(got, want);
    TextureStore again;
    auto list = registerGameArt(again);
    // Sets hide repeats, so the length of the raw list is compared: one path given twice would
    // make it longer than the set.
    EXPECT_EQ(list.size(), want.size());  // no path twice
}

TEST_F(ArtLibraryTest, LooksWithoutASuperpowerOrClosedEyesAreMissing) {
    for (const char* p : {"Player/closed11", "Player/blackclosed11", "UI/iconSuperpower0", "UI/iconSuperpower8",
                          "UI/iconSuperpower9", "UI/iconSuperpower10", "Player/0", "Player/12"}) {
        EXPECT_EQ(sprite(p), nullptr) << p;
    }
    // The dark paths without a number are second names for look 1 and must give the same sprite.
    EXPECT_EQ(sprite("Player/black"), sprite("Player/black1"));
    EXPECT_EQ(sprite("Player/blackclosed"), sprite("Player/blackclosed1"));
}

TEST_F(ArtLibraryTest, EverySpriteIsInsideItsTextureSizedAndDrawn) {
    for (const auto& [path, s] : sprites_) {
        const Image& img = textures_->image(s->texture);
        // Real textures have ids from 1 up, which is also where the loops over a whole store
        // start.
        ASSERT_NE(s->texture, 0u) << path;
        EXPECT_GE(s->width, 32) << path;
        EXPECT_LE(s->width, 512) << path;
        EXPECT_GE(s->height, 16) << path;
        EXPECT_LE(s->height, 512) << path;
        EXPECT_GE(s->x, 0) << path;
        EXPECT_GE(s->y, 0) << path;
        EXPECT_LE(s->x + s->width, img.width()) << path;
        EXPECT_LE(s->y + s->height, img.height()) << path;
        bool varied = false;
        float covered = coverage(*s, &varied);
        // The bound is low because thin shapes cover little of their rectangle; it catches art
        // that was hardly painted at all.
        EXPECT_GT(covered, 0.02f) << path << " is (nearly) transparent";
        EXPECT_TRUE(varied) << path << " is one flat colour";
    }
}

TEST_F(ArtLibraryTest, WorldSizes) {
    struct Case {
        const char* path;
        float width, height;
    };
    const Case cases[] = {
        {"Player/1", 1.3f, 1.3f},      {"Player/closed8", 1.3f, 1.3f},   {"Items/coin", 0.5f, 0.5f},
        {"Items/key", 0.6f, 0.6f},     {"Hazards/brick", 1.0f, 0.5f},    {"Hazards/saw", 1.0f, 1.0f},
        {"Hazards/ghost", 1.2f, 1.2f}, {"Hazards/bigGhost", 2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        SpriteRef s = sprite(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        // World size is what the game sees, whatever the number of pixels the sprite is painted
        // with.
        EXPECT_NEAR(s->worldSize().x, c.width, 0.01f) << c.path;
        EXPECT_NEAR(s->worldSize().y, c.height, 0.01f) << c.path;
    }
}

TEST_F(ArtLibraryTest, BlobLooksFillTheirOwnTextureWithACircle) {
    for (int i = 1; i <= 11; ++i) {
        for (std::string path : {"Player/" + std::to_string(i), "Player/black" + std::to_string(i)}) {
            SpriteRef s = sprite(path);
            ASSERT_NE(s, nullptr) << path;
            const Image& img = textures_->image(s->texture);
            EXPECT_EQ(s->x, 0);
            EXPECT_EQ(s->y, 0);
            EXPECT_EQ(s->width, img.width()) << path << ": the whole texture is the sprite";
            EXPECT_EQ(s->height, img.height()) << path;
            // The width serves for both axes below, so these checks take the looks to be square.
            int w = img.width();
            // A circle that fills the square reaches the border only at the middle of each side.
            // The alpha bound is well below 255 because the edge there is soft.
            EXPECT_GT(img.at(w / 2, 1).a, 100) << path << ": the body touches the top edge";
            EXPECT_GT(img.at(1, w / 2).a, 100) << path << ": and the left edge";
            EXPECT_EQ(img.at(2, 2).a, 0) << path << ": corners stay clear";
            EXPECT_EQ(img.at(w / 2, w / 2).a, 255) << path;
        }
    }
    // Open and closed faces differ; dark looks differ from the bright ones.
    auto differs = [&](const std::string& a, const std::string& b) {
        const Image& ia = textures_->image(sprite(a)->texture);
        const Image& ib = textures_->image(sprite(b)->texture);
        // Whole images are compared, so one differing pixel is enough.
        return ia.pixels() != ib.pixels();
    };
    EXPECT_TRUE(differs("Player/1", "Player/closed1"));
    EXPECT_TRUE(differs("Player/1", "Player/black1"));
    EXPECT_TRUE(differs("Player/1", "Player/2"));
}

TEST_F(ArtLibraryTest, TintedArtIsDrawnLight) {
    // Bricks, platforms, walls and interface panels are coloured at run time by multiplication.
    for (const char* path : {"Hazards/brick", "Hazards/brickAlt", "World/platform", "World/wall", "UI/panel",
                             "UI/button", "UI/sliderFill"}) {
        SpriteRef s = sprite(path);
        ASSERT_NE(s, nullptr);
        const Image& img = textures_->image(s->texture);
        double sum = 0;
        int n = 0;
        for (int y = s->y; y < s->y + s->height; ++y) {
            for (int x = s->x; x < s->x + s->width; ++x) {
                Rgba8 p = img.at(x, y);
                // Soft edges and see-through parts are skipped, so that only the solid body counts
                // towards the mean.
                if (p.a < 200) continue;
                // Brightness weighted by channel; the weights add up to 1, so white gives 1.0 and
                // pure green 0.59.
                sum += (0.3 * p.r + 0.59 * p.g + 0.11 * p.b) / 255.0;
                ++n;
            }
        }
        ASSERT_GT(n, 0) << path;
        // Multiplying can only darken: on art of brightness 0.8 a tint of 0.5 still shows as 0.4,
        // while on dark art it would be lost.
        EXPECT_GT(sum / n, 0.8) << path;
    }
}

// Where each row and column of the sprite first turns solid, seen from each of its four sides: the
// share of those edge pixels that are dark (the ink outline) or the hazards' bright red (its rim).
float darkEdge(const Image& img, const Sprite& s) {
    // Counts the pixels where a scan first met something solid, and how many of these were dark or
    // red.
    int edges = 0, marked = 0;
    auto look = [&](int x, int y) {
        const Rgba8 p = img.at(x, y);
        // Returning false lets the scan go on, so the soft pixels outside the outline are passed
        // over instead of being taken for the edge.
        if (p.a < 235) return false;
        ++edges;
        // Dark means that even the brightest channel is low, so a strong pure colour does not pass
        // as ink.
        const bool dark = std::max({p.r, p.g, p.b}) < 90;
        const bool hazardRed = p.r > 215 && p.g < 110 && p.b < 130;
        if (dark || hazardRed) ++marked;
        return true;
    };
    // The work is done in the loop conditions: look() ends a scan at its first solid pixel, and a
    // row with none runs through and adds nothing. A corner pixel may be met from two sides and
    // then counts twice.
    for (int y = s.y; y < s.y + s.height; ++y) {
        for (int x = s.x; x < s.x + s.width && !look(x, y); ++x) {
        }
        for (int x = s.x + s.width - 1; x >= s.x && !look(x, y); --x) {
        }
    }
    for (int x = s.x; x < s.x + s.width; ++x) {
        for (int y = s.y; y < s.y + s.height && !look(x, y); ++y) {
        }
        for (int y = s.y + s.height - 1; y >= s.y && !look(x, y); --y) {
        }
    }
    // With no solid pixel at all the share is 0, which fails the hazards' lower bound but would
    // pass the pickups' upper one.
    return edges ? float(marked) / float(edges) : 0.0f;
}

TEST_F(ArtLibraryTest, HazardsWearADarkOutlineAndPickupsDoNot) {
    for (const char* path :
         {"Hazards/deadlyBrick", "Hazards/saw", "Hazards/gun", "Hazards/bullet", "Hazards/fallingObj", "Hazards/hole",
          "Hazards/ghost", "Hazards/bigGhost", "Hazards/finish", "Items/plasma"}) {
        SpriteRef s = sprite(path);
        ASSERT_NE(s, nullptr) << path;
        // Not quite all edge pixels have to be marked, which leaves room for a few where the scan
        // meets another colour first.
        EXPECT_GT(darkEdge(textures_->image(s->texture), *s), 0.9f) << path;
    }
    for (const char* path : {"Items/coin", "Items/explosion", "Items/key", "Items/shield", "Items/heart"}) {
        SpriteRef s = sprite(path);
        ASSERT_NE(s, nullptr) << path;
        EXPECT_LT(darkEdge(textures_->image(s->texture), *s), 0.5f) << path;
    }
}

TEST_F(ArtLibraryTest, SamePicturesEveryTime) {
    TextureStore again;
    auto list = registerGameArt(again);
    // Fatal, because the loop uses the ids of one store to index the other.
    ASSERT_EQ(again.size(), textures_->size());
    // Equal pixels under equal ids mean that both the order of registration and the painting are
    // repeatable, with nothing random or left over from an earlier run.
    for (TextureId id = 1; id < again.size(); ++id)
        EXPECT_EQ(again.image(id).pixels(), textures_->image(id).pixels()) << id;
}

TEST_F(ArtLibraryTest, EnvironmentPreviewsTakeTheColourFile) {
    TextureStore store;
    // The row's first three colours are all pure red, so the place sampled below must come out red
    // if the preview is painted from this text.
    auto list = registerGameArt(store, "#FF0000,#FF0000,#FF0000,#00FF00,#000000,20,0,0,0\n");
    SpriteRef card;
    for (auto& [path, s] : list) {
        if (path == "Shop/environment0") card = s;
    }
    // Stays null if no path in the list matched, and is dereferenced next.
    ASSERT_NE(card, nullptr);
    const Image& img = store.image(card->texture);
    Rgba8 middle = img.at(card->x + 8, card->y + card->height / 2 + 30);  // the card's left edge, below the middle
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 60);
}

TEST_F(ArtLibraryTest, RegisteringPaintsNothingAndEachTextureIsPaintedAtTheSizeItGave) {
    TextureStore fresh;
    auto list = registerGameArt(fresh);
    ASSERT_GT(fresh.size(), 1u);
    // Needs a store of its own: the shared one may already have been painted by other tests,
    // depending on which ran before.
    for (TextureId id = 1; id < fresh.size(); ++id) EXPECT_FALSE(fresh.painted(id)) << id;
    for (TextureId id = 1; id < textures_->size(); ++id) {
        // The size is asked for before the image, so it is the one promised at registration and
        // not one read off the finished painting.
        const TextureSize promised = textures_->sizeOf(id);
        const Image& img = textures_->image(id);
        EXPECT_EQ((TextureSize{img.width(), img.height()}), promised) << id;
    }
}

TEST_F(ArtLibraryTest, AnAtlasPieceIsItsOwnPictureAtItsPlaceWithItsEdgesRepeatedAround) {
    const int border = 2;
    for (const ArtPiece& piece : gameArtPieces()) {
        // Pieces with a texture to themselves have no neighbours on a page and no border to check.
        if (piece.ownTexture) continue;
        // Painted alone on a canvas of the piece's own size, this is the reference that the page
        // is compared with.
        ArtCanvas canvas(piece.width, piece.height());
        piece.paint(canvas);
        const Image alone = canvas.toImage();
        SpriteRef s = sprite(piece.path);
        ASSERT_NE(s, nullptr) << piece.path;
        const Image& page = textures_->image(s->texture);
        // These four bounds must hold before the loop, which reads two pixels beyond the sprite on
        // every side and would otherwise leave the page.
        ASSERT_GE(s->x, border);
        ASSERT_GE(s->y, border);
        ASSERT_LE(s->x + s->width + border, page.width()) << piece.path;
        ASSERT_LE(s->y + s->height + border, page.height()) << piece.path;
        int wrong = 0;
        for (int y = -border; y < s->height + border; ++y) {
            for (int x = -border; x < s->width + border; ++x) {
                // Clamping gives the expected border: for a piece 64 wide, x of -2 and -1 take
                // column 0, and 64 and 65 take column 63. The repeated edge is there for smooth
                // scaling, which blends in pixels just outside the sprite and would otherwise pick
                // up a neighbour's colour.
                const Rgba8 want = alone.at(std::clamp(x, 0, s->width - 1), std::clamp(y, 0, s->height - 1));
                // Mismatches are counted and reported once per piece, so a shifted piece does not
                // print a failure for each pixel.
                if (!(page.at(s->x + x, s->y + y) == want)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << piece.path;
    }
}

}  // namespace
}  // namespace gloom
