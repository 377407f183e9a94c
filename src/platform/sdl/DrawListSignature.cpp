/*
 * Feeds what a draw list shows, word by word, into one running 64-bit state. Both public functions
 * pass items through addItem, so an item counts the same alone or in a list. The order of feeding
 * matters: swapping two different items changes the result. Textures enter by id and version
 * rather than by pixels.
 */
#include "platform/sdl/DrawListSignature.h"

#include <cstring>
#include <string>

namespace gloom {

namespace {

// A multiply-and-rotate mix over 8-byte words: fast on long vertex arrays, and any changed bit
// changes the digest with overwhelming likelihood.
class Digest {
public:
    void word(std::uint64_t v) {
        h_ ^= v * 0x9E3779B97F4A7C15ull;
        h_ = ((h_ << 31) | (h_ >> 33)) * 0xBF58476D1CE4E5B9ull;
    }
    // The length goes in first, so neighbouring runs cannot trade bytes unnoticed. Eleven bytes
    // give the word 11, one full word and a zero-padded tail of three.
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        word(n);
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t v;
            std::memcpy(&v, p, 8);
            word(v);
        }
        std::uint64_t tail = 0;
        // An empty vector may hand over a null pointer, which memcpy must not get even for zero
        // bytes.
        if (n > 0) std::memcpy(&tail, p, n);
        word(tail);
    }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different.
    void number(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        word(bits);
    }
    void color(const Color& c) {
        for (float f : {c.r, c.g, c.b, c.a}) number(f);
    }
    std::uint64_t value() const { return h_ ^ (h_ >> 29); }

private:
    std::uint64_t h_ = 0x84222325CBF29CE4ull;
};

}  // namespace

namespace {

void addItem(Digest& d, const DrawItem& item, const TextureStore& textures) {
    d.word(static_cast<std::uint64_t>(item.kind) << 32 | item.texture);
    if (item.texture != 0) d.word(textures.version(item.texture));
    d.bytes(item.vertices.data(), item.vertices.size() * sizeof(DrawVertex));
    d.bytes(item.indices.data(), item.indices.size() * sizeof(int));
    d.bytes(item.text.data(), item.text.size());
    for (float f : {item.fontSize, item.x, item.y, item.w, item.h, item.angle, item.clipX, item.clipY, item.clipW,
                    item.clipH}) {
        d.number(f);
    }
    // The low byte is left to the flags: align 2 with bold and wrap gives 515.
    d.word(static_cast<std::uint64_t>(item.align) << 8 | (item.bold ? 1u : 0u) | (item.wrap ? 2u : 0u));
    d.color(item.color);
}

}  // namespace

std::uint64_t drawItemSignature(const DrawItem& item, const TextureStore& textures) {
    Digest d;
    addItem(d, item, textures);
    return d.value();
}

std::uint64_t drawListSignature(const DrawList& list, const TextureStore& textures) {
    Digest d;
    // Going through 32 bits keeps a negative height from sign-extending over the width's half.
    d.word(std::uint64_t(std::uint32_t(list.width)) << 32 | std::uint32_t(list.height));
    d.color(list.clearColor);
    d.word(list.items.size());
    for (const DrawItem& item : list.items) addItem(d, item, textures);
    return d.value();
}

}  // namespace gloom
