#pragma once
// The game's log: free-text lines in order, with warnings marked. Lines go to the sinks (stderr in
// the windowed game, nothing in headless runs) and are kept for the headless report and for tests.
// Every line is UTF-8: bytes that are not (quoted from a damaged file) become U+FFFD.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gloom {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::uint64_t frame;  // the frame in which it was written
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(const std::string& text) const;  // an exact line
    void clear() { lines_.clear(); }
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void setFrame(std::uint64_t frame) { frame_ = frame; }
    // Keeps at least the newest `capacity` lines and at most twice as many (the oldest are dropped
    // in batches, so a write stays cheap); 0 keeps all.
    void setCapacity(std::size_t capacity) { capacity_ = capacity; }

private:
    std::vector<LogLine> lines_;
    std::vector<Sink> sinks_;
    std::uint64_t frame_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace gloom
