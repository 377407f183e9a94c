// Textures registered with their pixels, and textures painted on the first request of their pixels.

#include <gtest/gtest.h>

#include "platform/render/TextureStore.h"

namespace gloom {
namespace {

// The red value marks a picture, so a test can tell from one pixel which image it was given.
Image filled(int w, int h, std::uint8_t red) {
    return Image(w, h, Rgba8{red, 0, 0, 255});
}

TEST(TextureStore, APaintedTextureKnowsItsSizeAndIsPaintedOnceWhenItsPixelsAreAskedFor) {
    TextureStore store;
    int paints = 0;
    // The painter runs later, inside image(), and counts through a reference, so the counter has
    // to live as long as the store may call it.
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
    // A second request must be served from the kept pixels and leave the count at 1.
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
            // The painter copies size and red, because it runs after put() has returned and its
            // parameters are gone.
            return store.addPainted("t", {size, size}, [=] { return filled(size, size, red); });
        };
        const TextureId first = put(c.firstPainted, 2, 10);
        // Size and red both differ from the first call, so nothing left over from the old texture
        // could pass the checks.
        const TextureId second = put(c.secondPainted, 3, 20);
        EXPECT_EQ(first, second) << c.what;
        EXPECT_EQ(store.version(second), 2u) << c.what;
        EXPECT_EQ(store.sizeOf(second), (TextureSize{3, 3})) << c.what;
        // Pixel (2, 2) exists in the 3 x 3 image but not in the 2 x 2 one. For a painter this
        // request is also what runs it, and it has to be the second one.
        EXPECT_EQ(store.image(second).at(2, 2).r, 20) << c.what;
    }
}

TEST(TextureStore, AdoptingTakesOnlyPixelsPaintedElsewhereForTheSameNameAndSize) {
    TextureStore first;
    first.addPainted("painted", {2, 2}, [] { return filled(2, 2, 30); });
    first.addPainted("waiting", {2, 2}, [] { return filled(2, 2, 40); });
    first.addPainted("resized", {2, 2}, [] { return filled(2, 2, 50); });
    // Asking for the pixels paints these two, while "waiting" stays unpainted.
    first.image(first.find("painted"));
    first.image(first.find("resized"));

    TextureStore second;
    int paints = 0;
    auto painter = [&](int size) {
        // The counter is shared by reference, but size is copied because it ends when this outer
        // function returns.
        return [&paints, size] {
            ++paints;
            return filled(size, size, 99);
        };
    };
    const TextureId painted = second.addPainted("painted", {2, 2}, painter(2));
    const TextureId waiting = second.addPainted("waiting", {2, 2}, painter(2));
    const TextureId resized = second.addPainted("resized", {3, 3}, painter(3));
    const TextureId own = second.add("own", filled(2, 2, 7));
    first.add("own", filled(2, 2, 8));

    // Just "painted" qualifies: "waiting" has no pixels in the first store, "resized" is 2 x 2
    // there and 3 x 3 here, and "own" has pixels already.
    EXPECT_EQ(second.adoptPainted(first), 1u);
    EXPECT_TRUE(second.painted(painted));
    EXPECT_EQ(second.image(painted).at(1, 1).r, 30) << "taken from the other store";
    EXPECT_EQ(second.image(waiting).at(1, 1).r, 99) << "not painted there: painted here";
    EXPECT_EQ(second.image(resized).at(2, 2).r, 99) << "another size is another picture";
    EXPECT_EQ(second.image(own).at(1, 1).r, 7) << "pixels of its own are kept";
    // The painters of "waiting" and "resized" ran once each; the one for "painted" was not needed.
    EXPECT_EQ(paints, 2);
    // Adopted pixels count as the first painting, not as a replacement.
    EXPECT_EQ(second.version(painted), 1u);
}

TEST(TextureStore, UnknownIdsAnswerWithThePlainWhiteTexture) {
    TextureStore store;
    // An unknown name gives id 0, the plain texture, so the result can be used without a check.
    EXPECT_EQ(store.find("nothing"), 0u);
    EXPECT_EQ(store.sizeOf(99), (TextureSize{1, 1}));
    EXPECT_EQ(store.image(99).at(0, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(store.painted(99));
    // Version 0 sets an unknown id apart from a registered texture, which starts at 1.
    EXPECT_EQ(store.version(99), 0u);
}

}  // namespace
}  // namespace gloom
