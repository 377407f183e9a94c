#pragma once
// The saved profile: 32-bit ints, 32-bit floats and strings under text keys, each read with the
// caller's default. Reads come from memory; every write is committed to the SQLite file (WAL, synced)
// before set* returns, or grouped with others by transaction(). Used from the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/services/SqliteDatabase.h"

namespace gloom {

class Log;

enum class ProfileKind { Int = 0, Float = 1, String = 2 };

struct ProfileEntry {
    std::string key;
    ProfileKind kind;
    std::string value;  // as text: decimal int, shortest float that reads back the same, or the string
    bool operator==(const ProfileEntry&) const = default;

    // The value's text read back as a number, never throwing: every float the store writes (tiny ones,
    // infinities, NaN) reads back as itself; text that is not a number of that kind reads as 0.
    std::int64_t intValue() const;
    float floatValue() const;
};

class ProfileStore {
public:
    // "" or ":memory:" keeps the profile in memory. Never throws: a damaged file is moved aside for a
    // fresh one, and a location that cannot be used gives an in-memory profile (both logged).
    static std::unique_ptr<ProfileStore> open(const std::string& path, Log& log);

    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;
    ~ProfileStore();

    // A key that is absent, or holds another kind, reads as the default.
    int getInt(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    // Whether the key holds a value of any kind.
    bool contains(const std::string& key) const { return values_.count(key) != 0; }

    // Writing a key with another kind replaces it. A write that cannot be saved is logged; the value
    // still reads back for the rest of the session.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Runs `body` with its writes grouped into one atomic commit. A nested call joins the enclosing
    // one. If `body` throws, its writes are undone (on disk and in memory) and the exception goes on.
    void transaction(const std::function<void()>& body);

    std::vector<ProfileEntry> entries() const;  // sorted by key
    bool inMemory() const { return inMemory_; }
    std::string path() const { return path_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;  // index = ProfileKind

    ProfileStore(Log& log) : log_(log) {}
    SqliteSetup setUp(SqliteDatabase& db);
    void write(const std::string& key, Value value);
    void save(const std::string& key, const Value& value);
    void finishTransaction(bool keep);

    Log& log_;
    bool inMemory_ = true;
    std::string path_;
    std::unordered_map<std::string, Value> values_;
    // Destroyed before the connection they belong to.
    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement insert_;

    // Open transaction levels, outermost first: per level the values its writes replaced, in order.
    std::vector<std::vector<std::pair<std::string, std::optional<Value>>>> undo_;
    bool transactionLost_ = false;  // SQLite dropped the open transaction after a failed write
};

}  // namespace gloom
