/*
 * Lists the game's pictures as ArtPiece records, each with a path, a size and a paint function,
 * and registers them with a TextureStore. registerGameArt gives some pieces a texture of their own
 * and packs the others onto atlas pages, then returns a sprite for each path. The store receives
 * callables that paint a texture when invoked; they hold the piece list through a shared pointer,
 * so it outlives the registration. Painting is split over several threads, so paint functions must
 * not share changing data.
 */
#include "content/art/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "content/art/ArtAtlas.h"
#include "content/art/ArtBlobs.h"
#include "content/art/ArtHazards.h"
#include "content/art/ArtInterface.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtPickups.h"
#include "content/art/ArtPreviews.h"
#include "content/art/ArtWorld.h"
#include "world/EnvironmentColours.h"

namespace gloom {

namespace {

// Interface pieces get a world width of pixels / 100, so a 256 pixel panel is 2.56 units wide and
// its sprite ends up with 100 pixels per unit.
constexpr float kUiPixelsPerUnit = 100;

// width is in pixels and worldWidth in world units. unitsHigh is the height of the drawing on a
// canvas 100 units wide and must match the coordinates used by paint. own keeps the piece off the
// atlas pages.
ArtPiece piece(std::string path, int width, float worldWidth, std::function<void(ArtCanvas&)> paint,
               float unitsHigh = 100, bool own = false) {
    ArtPiece p;
    p.path = std::move(path);
    p.width = width;
    p.unitsHigh = unitsHigh;
    p.worldWidth = worldWidth;
    p.ownTexture = own;
    p.paint = std::move(paint);
    return p;
}

ArtPiece uiPiece(std::string path, int width, std::function<void(ArtCanvas&)> paint, float unitsHigh = 100) {
    return piece(std::move(path), width, float(width) / kUiPixelsPerUnit, std::move(paint), unitsHigh);
}

// Falls back to the built-in look when the text is empty, has too few lines, or its line gives
// neither of the first two background colours any opacity. The brick colour falls back separately,
// so a line without one still supplies its backgrounds. index must not be negative, as it is cast
// to an unsigned type for the lookup.
art::EnvironmentLook lookOf(std::string_view text, int index) {
    art::EnvironmentLook fallback = art::defaultEnvironmentLook(index);
    if (text.empty()) return fallback;
    auto lines = environmentLines(text);
    if (index >= static_cast<int>(lines.size())) return fallback;
    EnvironmentColours e = EnvironmentColours::parse(lines[std::size_t(index)]);
    if (e.bgColors[0].a <= 0 && e.bgColors[1].a <= 0) return fallback;
    return {e.bgColors[0], e.bgColors[1], e.bgColors[2], e.cubeSwitch[0].a > 0 ? e.cubeSwitch[0] : fallback.brick};
}

}  // namespace

// The paths are the names by which sprites are found later, so renaming one breaks its users. The
// lambdas capture loop variables by value because they run after the loop has ended.
std::vector<ArtPiece> gameArtPieces(std::string_view environmentColours) {
    using namespace palette;
    std::vector<ArtPiece> out;
    // The player's looks: index i is "Player/" + (i + 1).
    for (int i = 0; i < kPlayerLooks; ++i) {
        const std::string n = std::to_string(i + 1);
        out.push_back(piece(
            "Player/" + n, 256, 1.3f, [i](ArtCanvas& c) { paintBlob(c, i, false, false); }, 100, true));
        // Closed-eye pictures exist just for the looks that have them, so code that asks for one
        // must be ready not to find it.
        if (playerLookHasClosedEyes(i)) {
            out.push_back(piece(
                "Player/closed" + n, 256, 1.3f, [i](ArtCanvas& c) { paintBlob(c, i, true, false); }, 100, true));
        }
        out.push_back(piece(
            "Player/black" + n, 256, 1.3f, [i](ArtCanvas& c) { paintBlob(c, i, false, true); }, 100, true));
        if (playerLookHasClosedEyes(i)) {
            out.push_back(piece(
                "Player/blackclosed" + n, 256, 1.3f, [i](ArtCanvas& c) { paintBlob(c, i, true, true); }, 100, true));
        }
    }

    out.push_back(piece("Items/coin", 128, 0.5f, [](ArtCanvas& c) { art::coin(c, {50, 48}, 44); }));
    out.push_back(piece("Items/explosion", 160, 0.7f, [](ArtCanvas& c) {
        art::explosion(c, {50, 50}, 46, orange, yellow);
    }));
    out.push_back(piece("Items/key", 128, 0.6f, [](ArtCanvas& c) { art::key(c, {50, 50}, 92); }));
    out.push_back(piece("Items/chest", 160, 0.8f, [](ArtCanvas& c) { art::chest(c, {50, 50}, 92); }));
    out.push_back(piece("Items/heart", 128, 0.5f, [](ArtCanvas& c) { art::heart(c, {50, 50}, 90); }));
    out.push_back(piece("Items/shield", 160, 0.7f, [](ArtCanvas& c) { art::shield(c, {50, 50}, 88); }));
    out.push_back(piece("Items/magnet", 128, 0.6f, [](ArtCanvas& c) { art::magnet(c, {50, 48}, 88, red); }));
    out.push_back(piece("Items/coinMagnet", 128, 0.6f, art::coinMagnet));
    out.push_back(piece("Items/bigWin", 160, 0.8f, art::bigWin));
    out.push_back(piece("Items/plasma", 160, 0.7f, [](ArtCanvas& c) { art::plasma(c, {50, 50}, 46); }));
    out.push_back(piece("Items/jumpTrack", 256, 1.0f, art::jumpTrack, 40));
    out.push_back(piece("Items/dark", 192, 0.9f, [](ArtCanvas& c) { art::darkSwirl(c, {50, 50}, 48); }));
    out.push_back(piece("Items/glitchGlass", 160, 0.8f, art::glitchGlass));

    out.push_back(piece("Hazards/brick", 256, 1.0f, art::brick, 50));
    out.push_back(piece("Hazards/brickAlt", 256, 1.0f, art::brickAlt, 50));
    out.push_back(piece("Hazards/deadlyBrick", 256, 1.0f, art::deadlyBrick, 50));
    out.push_back(piece("Hazards/saw", 256, 1.0f, [](ArtCanvas& c) { art::saw(c, {50, 50}, 48); }));
    out.push_back(piece("Hazards/gun", 192, 0.8f, art::gun, 62.5f));
    out.push_back(piece("Hazards/bullet", 96, 0.3f, art::bullet, 50));
    out.push_back(piece("Hazards/electric", 256, 1.0f, art::electric, 30));
    out.push_back(piece("Hazards/fallingObj", 128, 0.6f, [](ArtCanvas& c) { art::fallingObject(c, {50, 50}, 46); }));
    out.push_back(piece("Hazards/hole", 256, 1.2f, [](ArtCanvas& c) { art::hole(c, {50, 50}, 49); }));
    // The ghosts' eyes are sprites of their own, so they blink: the blink strip and "Hazards/bigGhostEye".
    out.push_back(piece("Hazards/ghost", 256, 1.2f, [](ArtCanvas& c) { art::ghost(c, {50, 50}, 84, false, false); }));
    out.push_back(piece("Hazards/bigGhost", 384, 2.5f, [](ArtCanvas& c) { art::ghost(c, {50, 50}, 84, true, false); }));
    // The width makes the separate eye match the big ghost. That ghost is 2.5 wide and drawn at
    // scale 0.84, while this eye is drawn at 3.6 to fill its canvas: 2.5 * 0.84 / 3.6 = 0.5833.
    // Change any of these numbers and the others must follow.
    out.push_back(piece("Hazards/bigGhostEye", 96, 0.5833f, [](ArtCanvas& c) {
        art::bigGhostEye(c, {50, 50}, 3.6f, true);
    }));
    // This strip tiles across, so it has a texture of its own; on an atlas page other pieces could
    // lie next to its edges.
    out.push_back(piece("Hazards/finish", 256, 1.0f, art::finish, 25, true));

    out.push_back(piece("World/platform", 256, 1.0f, art::platform, 30));
    out.push_back(piece("World/wall", 256, 1.0f, art::wall, 100, true));
    out.push_back(piece("World/cloud", 256, 2.0f, art::cloud, 50));
    out.push_back(piece("World/star", 64, 0.3f, art::star));
    out.push_back(piece("World/particle", 64, 0.2f, art::particle));
    out.push_back(piece("World/spark", 64, 0.3f, art::spark));
    out.push_back(piece("World/ring", 256, 1.0f, art::ring));
    for (int i = 0; i < 5; ++i) {
        // The five steps pass 0, 0.25, 0.5, 0.75 and 1 to art::eye.
        out.push_back(
            piece("World/eye" + std::to_string(i), 128, 0.4f, [i](ArtCanvas& c) { art::eye(c, float(i) / 4.0f); }));
    }

    out.push_back(uiPiece("UI/panel", 256, art::panel));
    out.push_back(uiPiece("UI/button", 256, art::button, 44));
    out.push_back(uiPiece("UI/buttonRound", 128, art::buttonRound));
    out.push_back(uiPiece("UI/sliderBack", 256, art::sliderBack, 18));
    out.push_back(uiPiece("UI/sliderFill", 256, art::sliderFill, 18));
    out.push_back(uiPiece("UI/sliderHandle", 96, art::sliderHandle));
    out.push_back(uiPiece("UI/stroke", 160, art::stroke));
    for (const char* g : {"Pause", "Play", "Home", "Sound", "Mute", "Close", "Quest", "Shop", "TwoPlayers"}) {
        std::string name = g;
        // Turns the capital into the lower-case letter that glyph expects, "TwoPlayers" into
        // "twoPlayers". It works for A to Z only, and a name glyph does not know would give an
        // empty icon.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        out.push_back(uiPiece(std::string("UI/icon") + g, 128, [name](ArtCanvas& c) { art::glyph(c, name); }));
    }
    out.push_back(uiPiece("UI/iconHeart", 128, [](ArtCanvas& c) { art::heart(c, {50, 50}, 90); }));
    out.push_back(uiPiece("UI/iconCoin", 128, [](ArtCanvas& c) { art::coin(c, {50, 48}, 44); }));
    out.push_back(uiPiece("UI/iconKey", 128, [](ArtCanvas& c) { art::key(c, {50, 50}, 92); }));
    out.push_back(uiPiece("UI/iconChest", 128, [](ArtCanvas& c) { art::chest(c, {50, 50}, 92); }));
    out.push_back(uiPiece("UI/iconChestOpen", 128, [](ArtCanvas& c) { art::chestOpen(c, {50, 56}, 88); }));
    out.push_back(uiPiece("UI/iconTrophy", 128, art::trophy));
    out.push_back(uiPiece("UI/iconStar", 128, art::starIcon));
    out.push_back(uiPiece("UI/iconLock", 128, art::lock));
    // Superpowers count from 1, unlike the explosions and environments below, which count from 0.
    for (int i = 1; i <= 7; ++i) {
        out.push_back(
            uiPiece("UI/iconSuperpower" + std::to_string(i), 128, [i](ArtCanvas& c) { art::superpower(c, i); }));
    }
    for (int i = 0; i < art::kExplosionStyles; ++i) {
        out.push_back(
            uiPiece("Shop/explosion" + std::to_string(i), 160, [i](ArtCanvas& c) { art::explosionStyle(c, i); }));
    }
    for (int i = 0; i < art::kEnvironments; ++i) {
        // Worked out here and captured by value, so the paint function does not hold on to the
        // string view, whose text may be gone by the time it runs.
        art::EnvironmentLook look = lookOf(environmentColours, i);
        out.push_back(uiPiece(
            "Shop/environment" + std::to_string(i), 160, [look, i](ArtCanvas& c) { art::environmentCard(c, look, i); },
            128));
    }
    return out;
}

namespace {

using Pieces = std::shared_ptr<const std::vector<ArtPiece>>;

TextureSize sizeOf(const ArtPiece& p) {
    return {p.width, p.height()};
}

// Paints the pieces at these indices, on a few threads: every piece has its own canvas.
std::vector<Image> paintPieces(const std::vector<ArtPiece>& pieces, const std::vector<std::size_t>& which) {
    // Sized in advance: each thread writes to the slots it has claimed and the vector never grows,
    // so the results need no lock and keep the order of which.
    std::vector<Image> images(which.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands out each index once. A thread that finishes early takes the
        // next piece, which evens out cheap and costly pictures.
        for (std::size_t k = next++; k < which.size(); k = next++) {
            const ArtPiece& p = pieces[which[k]];
            ArtCanvas canvas(p.width, p.height());
            p.paint(canvas);
            images[k] = canvas.toImage();
        }
    };
    // hardware_concurrency may return 0, which the clamp turns into 1. There are at most 8 threads
    // and never more than pieces; an empty list gives 0, and the result is empty.
    const unsigned threads =
        std::min<unsigned>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), static_cast<unsigned>(which.size()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself. For a single piece
    // no extra thread is started.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The threads use local variables by reference, so they must finish before the function
    // returns.
    for (std::thread& t : pool) t.join();
    return images;
}

// The callable keeps its own share of the list, so it can run after registerGameArt has returned.
TextureStore::Painter paintingOne(Pieces pieces, std::size_t index) {
    return [pieces = std::move(pieces), index] { return std::move(paintPieces(*pieces, {index}).front()); };
}

// An atlas page: its pieces painted together, each copied to its place with its border.
struct AtlasPageArt {
    // piece is an index into the shared list, not into the members; x and y are its place on the
    // page.
    struct Member {
        std::size_t piece;
        int x, y;
    };
    Pieces pieces;
    ArtAtlas atlas;
    TextureSize size;
    std::vector<Member> members;

    Image operator()() const {
        std::vector<std::size_t> which;
        for (const Member& m : members) which.push_back(m.piece);
        // The images come back in the order of which, built from members just above, so images[k]
        // belongs to members[k].
        std::vector<Image> images = paintPieces(*pieces, which);
        Image page(size.width, size.height);
        for (std::size_t k = 0; k < members.size(); ++k) atlas.blit(page, images[k], members[k].x, members[k].y);
        return page;
    }
};

}  // namespace

// The result is not in the order of gameArtPieces: pieces with their own texture come first, then
// the packed ones from tallest to shortest, then the aliases. Look entries up by path, not by
// position.
std::vector<std::pair<std::string, SpriteRef>> registerGameArt(TextureStore& textures,
                                                               std::string_view environmentColours) {
    auto pieces = std::make_shared<const std::vector<ArtPiece>>(gameArtPieces(environmentColours));
    const std::vector<ArtPiece>& all = *pieces;

    std::vector<std::pair<std::string, SpriteRef>> out;
    auto add = [&](const ArtPiece& p, TextureId texture, int x, int y) {
        auto s = std::make_shared<Sprite>();
        s->name = p.path;
        s->texture = texture;
        s->x = x;
        s->y = y;
        s->width = p.width;
        s->height = p.height();
        // Derived from the texture width so that the sprite covers its world width: a coin of 128
        // pixels and 0.5 units gives 256 pixels per unit, a bullet of 96 and 0.3 gives 320.
        s->pixelsPerUnit = static_cast<float>(p.width) / p.worldWidth;
        out.emplace_back(p.path, std::move(s));
    };
    auto addOwn = [&](std::size_t i) {
        // The sprite starts at 0, 0 and has the size of its texture, so it shows all of it.
        add(all[i], textures.addPainted("art/" + all[i].path, sizeOf(all[i]), paintingOne(pieces, i)), 0, 0);
    };

    std::vector<std::size_t> packed;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].ownTexture) {
            addOwn(i);
        } else {
            packed.push_back(i);
        }
    }
    // Pieces of similar height end up side by side in the layout's input. The stable sort keeps
    // equal heights in list order, so the same list gives the same sequence on each run.
    std::stable_sort(packed.begin(), packed.end(),
                     [&](std::size_t a, std::size_t b) { return all[a].height() > all[b].height(); });
    std::vector<TextureSize> sizes;
    // sizes follows packed, so layout.places[k] describes packed[k]. Do not reorder packed after
    // this point.
    for (std::size_t i : packed) sizes.push_back(sizeOf(all[i]));
    const ArtAtlas atlas;
    const AtlasLayout layout = atlas.layout(sizes);
    std::vector<AtlasPageArt> pages;
    for (const TextureSize& size : layout.pages) pages.push_back({pieces, atlas, size, {}});
    for (std::size_t k = 0; k < packed.size(); ++k) {
        const AtlasPlacement& place = layout.places[k];
        // A negative page means the layout gave the piece no place; it is skipped here and gets
        // its own texture below.
        if (place.page >= 0) pages[std::size_t(place.page)].members.push_back({packed[k], place.x, place.y});
    }
    std::vector<TextureId> pageIds;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page's members must be complete before this, since the page is moved into the store.
        // After the loop, take positions from layout.places and not from pages.
        pageIds.push_back(textures.addPainted("art/atlas" + std::to_string(p), pages[p].size, std::move(pages[p])));
    }
    // A second pass, because the sprites need the texture ids that exist only once the pages are
    // registered.
    for (std::size_t k = 0; k < packed.size(); ++k) {
        const AtlasPlacement& place = layout.places[k];
        if (place.page < 0) {
            addOwn(packed[k]);
        } else {
            add(all[packed[k]], pageIds[std::size_t(place.page)], place.x, place.y);
        }
    }

    // Aliases: the second player's look by its short names.
    auto find = [&out](const std::string& path) -> SpriteRef {
        // Returns a copy of the reference, so adding an alias to out afterwards cannot invalidate
        // it, even if the vector reallocates.
        for (auto& [p, s] : out) {
            if (p == path) return s;
        }
        return nullptr;
    };
    // An alias shares the existing sprite, whose name remains "Player/black1". When the original
    // is not in the list, the alias is left out.
    if (SpriteRef s = find("Player/black1")) out.emplace_back("Player/black", s);
    if (SpriteRef s = find("Player/blackclosed1")) out.emplace_back("Player/blackclosed", s);
    return out;
}

}  // namespace gloom
