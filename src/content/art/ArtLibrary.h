#pragma once
// The game's procedural art: every sprite the game looks up by resource path, laid out at start-up in
// textures of the texture store (atlas pages, or a texture of its own) and returned by path for the
// resource store. A sprite's size and place are known at once; its pixels are painted when its texture
// is first asked for them (the first draw), all the pieces of an atlas page together, and kept.
//
// Paths: "Player/1" .. "Player/11" (player index + 1) with "Player/closed1" .. "Player/closed10" (the
// eleventh look never closes its eyes), the second player's dark looks "Player/black1" ..
// "Player/black11" and "Player/blackclosed1" .. "Player/blackclosed10" ("Player/black" and
// "Player/blackclosed" name the first of them), "Items/...", "Hazards/..." (with "Hazards/brickAlt", the
// bricks' alternative look), "World/..." (with the blink strip "World/eye0" .. "World/eye4"), "UI/...",
// "Shop/explosion0" .. "Shop/explosion5" and "Shop/environment0" .. "Shop/environment8".

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/art/ArtCanvas.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureStore.h"

namespace gloom {

struct ArtPiece {
    std::string path;
    int width = 128;          // pixels
    float unitsHigh = 100;    // drawing units (the width is 100 units)
    float worldWidth = 1;     // world units across: sets the sprite's pixels per unit
    bool ownTexture = false;  // a texture of its own (blob looks, tiles) instead of an atlas page
    std::function<void(ArtCanvas&)> paint;
    int height() const { return static_cast<int>(unitsHigh * static_cast<float>(width) / 100.0f + 0.5f); }
};

// Every piece of art, in a fixed order. `environmentColours` is the text of the environment colour
// file (its first four colours of each line colour the environment previews); empty uses built-in looks.
std::vector<ArtPiece> gameArtPieces(std::string_view environmentColours = {});

// Adds the textures to `textures`, each to be painted on its first request (its pieces on several
// threads), and returns each sprite by path, aliases included.
std::vector<std::pair<std::string, SpriteRef>> registerGameArt(TextureStore& textures,
                                                               std::string_view environmentColours = {});

}  // namespace gloom
