/*
 * Stores replays either as files or, while folder_ is empty, in memory_; write() and read() hide
 * which. keep() moves the recent runs down, writes the new one, replaces the best if beaten and
 * then saves the index. Lookups go through best_ and recent_, which the constructor fills from the
 * index, so a file that is not listed there is not found.
 */
#include "platform/replay/ReplayLibrary.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/replay/ReplayFile.h"
#include "platform/services/Log.h"

namespace gloom {

namespace {

constexpr const char* kIndex = "index.json";
constexpr const char* kBest = "best.ghr";

std::string recentName(int k) {
    return "last" + std::to_string(k) + ".ghr";
}

}  // namespace

ReplayLibrary::ReplayLibrary(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log_.warning("Replays are kept for this session only: " + ec.message());
        // An empty folder_ is the switch to memory: every later read, write and index save tests
        // it.
        folder_.clear();
        return;
    }
    loadIndex();
}

float ReplayLibrary::heightOf(const Replay& replay) {
    // Starting from 0 means a track that stays below zero also gives 0: heights -5 and -2 yield 0,
    // not -2.
    float best = 0;
    for (const ReplayTrackPoint& p : replay.track) best = std::max(best, p.position.y);
    return best;
}

bool ReplayLibrary::write(const std::string& file, const Replay& replay) {
    if (folder_.empty()) {
        auto it = std::find_if(memory_.begin(), memory_.end(), [&](const auto& e) { return e.first == file; });
        if (it == memory_.end()) {
            memory_.emplace_back(file, replay);
        } else {
            it->second = replay;
        }
        return true;
    }
    const std::filesystem::path target = folder_ / file;
    // The temporary file lies in the same folder, so the rename stays within one file system. If
    // saving fails, the earlier replay under the target name is untouched.
    const std::filesystem::path temporary = folder_ / (file + ".part");
    std::string error;
    if (!ReplayFile::save(replay, temporary.string(), error)) {
        log_.warning("The replay could not be kept: " + error);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        log_.warning("The replay could not be kept: " + ec.message());
        return false;
    }
    return true;
}

std::optional<Replay> ReplayLibrary::read(const std::string& file) const {
    if (folder_.empty()) {
        for (const auto& [name, replay] : memory_) {
            if (name == file) return replay;
        }
        return std::nullopt;
    }
    std::string error;
    auto replay = ReplayFile::load((folder_ / file).string(), error);
    if (!replay) log_.warning("A kept replay could not be read: " + error);
    return replay;
}

void ReplayLibrary::shiftRecent() {
    // The recent runs move down one place; the oldest goes.
    const int kept = std::min(static_cast<int>(recent_.size()), kRecentRuns - 1);
    // Goes from the oldest to the newest so that no run is overwritten before it has moved. With
    // three runs, last1 replaces last2, then last0 becomes last1; with one run, only last0 moves.
    for (int k = kept; k > 0; --k) {
        const std::string from = recentName(k - 1), to = recentName(k);
        if (folder_.empty()) {
            for (auto& [name, r] : memory_) {
                // The suffix tells a run that has just become last2 from the old last2, which is
                // still in the list.
                if (name == from) name = to + ".moving";
            }
        } else {
            std::error_code ec;
            std::filesystem::rename(folder_ / from, folder_ / to, ec);
            if (ec) log_.warning("A kept replay could not be moved: " + ec.message());
        }
    }
    if (folder_.empty()) {
        // The old last2 has to go before the suffixes are cut; afterwards both would carry the
        // same name and both would be erased.
        std::erase_if(memory_, [](const auto& e) { return e.first == recentName(kRecentRuns - 1); });
        for (auto& [name, r] : memory_) {
            // Seven is the length of ".moving".
            if (name.ends_with(".moving")) name.erase(name.size() - 7);
        }
    }
    // Slot 0 is a blank placeholder: keep() fills it once the replay is written, or removes it if
    // writing fails.
    recent_.insert(recent_.begin(), Entry{});
    if (static_cast<int>(recent_.size()) > kRecentRuns) recent_.resize(kRecentRuns);
    for (int k = 1; k < static_cast<int>(recent_.size()); ++k)
        recent_[static_cast<std::size_t>(k)].file = recentName(k);
}

void ReplayLibrary::keep(const Replay& replay, float height) {
    shiftRecent();
    if (write(recentName(0), replay)) {
        recent_[0] = {recentName(0), height, replay.start.gameVersion};
    } else {
        recent_.erase(recent_.begin());
    }
    // The first run becomes the best whatever its height; after that a tie keeps the older one.
    // The best is a separate copy, so it outlives its place among the recent runs. If the write
    // fails, best_ keeps its old entry.
    if ((!best_ || height > best_->height) && write(kBest, replay))
        best_ = Entry{kBest, height, replay.start.gameVersion};
    saveIndex();
}

std::optional<Replay> ReplayLibrary::best() const {
    return best_ ? read(best_->file) : std::nullopt;
}

std::optional<Replay> ReplayLibrary::recent(int newest) const {
    // Fewer runs than kRecentRuns may be kept, so the bound is the list's present size.
    if (newest < 0 || newest >= static_cast<int>(recent_.size())) return std::nullopt;
    return read(recent_[static_cast<std::size_t>(newest)].file);
}

void ReplayLibrary::saveIndex() {
    if (folder_.empty()) return;
    nlohmann::json j;
    auto entryJson = [](const Entry& e) {
        return nlohmann::json{{"file", e.file}, {"height", e.height}, {"version", e.version}};
    };
    if (best_) j["best"] = entryJson(*best_);
    j["recent"] = nlohmann::json::array();
    for (const Entry& e : recent_) j["recent"].push_back(entryJson(e));
    const std::filesystem::path temporary = folder_ / (std::string(kIndex) + ".part");
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump();
        if (!out) {
            log_.warning("The replays' index could not be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, folder_ / kIndex, ec);
    if (ec) log_.warning("The replays' index could not be written: " + ec.message());
}

void ReplayLibrary::loadIndex() {
    std::ifstream in(folder_ / kIndex);
    // A folder without an index is the normal first start, so there is no warning.
    if (!in) return;
    std::ostringstream all;
    all << in.rdbuf();
    // With exceptions turned off, a parse error gives a discarded value, which the object test
    // below catches.
    const nlohmann::json j = nlohmann::json::parse(all.str(), nullptr, false);
    if (!j.is_object()) {
        log_.warning("The replays' index is damaged; the kept replays start afresh");
        return;
    }
    auto entryOf = [](const nlohmann::json& e) -> std::optional<Entry> {
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) return std::nullopt;
        // A name such as last0.ghr has nine characters, which leaves exactly one between prefix
        // and extension; last10.ghr has ten and is refused.
        const std::string file = e["file"];
        // Only the library's own names: an index cannot send it elsewhere.
        const bool own = file == kBest || (file.size() == 9 && file.rfind("last", 0) == 0 && file.ends_with(".ghr"));
        if (!own) return std::nullopt;
        // Fields of the wrong kind read as absent.
        const auto height = e.find("height");
        const auto version = e.find("version");
        return Entry{file, height != e.end() && height->is_number() ? height->get<float>() : 0.0f,
                     version != e.end() && version->is_string() ? version->get<std::string>() : std::string()};
    };
    if (j.contains("best")) best_ = entryOf(j["best"]);
    if (j.contains("recent") && j["recent"].is_array()) {
        for (const auto& e : j["recent"]) {
            // A bad entry is skipped without losing the others, and entries past kRecentRuns are
            // ignored.
            if (auto entry = entryOf(e); entry && static_cast<int>(recent_.size()) < kRecentRuns)
                recent_.push_back(*entry);
        }
    }
}

}  // namespace gloom
