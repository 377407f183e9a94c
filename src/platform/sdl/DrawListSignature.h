#pragma once
// A 64-bit digest of what a draw list would put on screen: its size, clear colour and every item, and
// the version of each texture the items use. Two lists with the same digest draw the same picture, so
// a window may keep the picture it shows instead of drawing it again (a still screen).

#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"

namespace gloom {

std::uint64_t drawListSignature(const DrawList& list, const TextureStore& textures);
// The same for one item (a window that keeps its pixels redraws only the items that changed).
std::uint64_t drawItemSignature(const DrawItem& item, const TextureStore& textures);

}  // namespace gloom
