/*
 * Serves faces from a list kept in order of use, opening missing ones under the lock and trimming
 * from the back. Failure is remembered per weight, not per size.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <mutex>

#include "platform/sdl/SdlTtfLock.h"

namespace gloom::sdl {

SdlFonts::SdlFonts(FontPaths paths, std::size_t capacity)
    : paths_(std::move(paths)), capacity_(std::max<std::size_t>(capacity, 2)) {}

TTF_Font* SdlFonts::get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->size == pixelSize && it->bold == bold) {
            if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
            return open_.front().font.get();
        }
    }
    // Checked after the list, so faces already open are still served once their weight has failed.
    bool& failed = bold ? failedBold_ : failedRegular_;
    if (failed) return bold ? get(pixelSize, false) : nullptr;
    FontHandle font;
    {
        // The scope ends before the fallback call below, which may take the lock again.
        std::lock_guard hold(ttfLock());
        font.reset(TTF_OpenFont((bold ? paths_.bold : paths_.regular).c_str(), pixelSize));
    }
    if (!font) {
        failed = true;  // a missing bold face falls back to the regular one
        return bold ? get(pixelSize, false) : nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    open_.push_front(Entry{pixelSize, bold, std::move(font)});
    while (open_.size() > capacity_) open_.pop_back();
    return open_.front().font.get();
}

// The probe goes through the cache, so it can add an entry or mark the regular face failed.
bool SdlFonts::available() {
    return get(16, false) != nullptr;
}

}  // namespace gloom::sdl
