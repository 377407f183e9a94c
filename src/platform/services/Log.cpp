#include "platform/services/Log.h"

#include <algorithm>

#include "platform/services/Utf8.h"

namespace gloom {

void Log::write(LogLevel level, std::string text) {
    // Lines often quote outside text (a damaged file's field); they are kept as UTF-8 for every sink.
    if (!isUtf8(text)) text = validUtf8(text);
    LogLine line{level, std::move(text), frame_};
    for (const Sink& sink : sinks_) sink(line);
    lines_.push_back(std::move(line));
    if (capacity_ > 0 && lines_.size() > 2 * capacity_) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() - capacity_));
    }
}

bool Log::contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

}  // namespace gloom
