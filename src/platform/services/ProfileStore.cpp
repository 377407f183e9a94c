/*
 * Keeps the whole profile in a map, filled from the table while the database is opened and written
 * through to SQLite afterwards. Reads use the map alone; the set methods meet in write(), which
 * notes the replaced value for the innermost open transaction, saves the row and then updates the
 * map. transaction() pairs each SQL transaction or savepoint with a level of undo_, and
 * finishTransaction() closes the two together. Without a database, or once transactionLost_ is
 * set, nothing more goes to disk and the map carries on alone.
 */
#include "platform/services/ProfileStore.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

#include "platform/services/Log.h"

namespace gloom {

namespace {

// Floats are kept by their bit pattern (ivalue), so every float, NaN payloads included, reads back
// bit for bit; fvalue holds the same number for people reading the file with other tools.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ivalue INTEGER,"
    " fvalue REAL,"
    " svalue TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, svalue FROM profile";
constexpr const char* kInsert =
    "INSERT OR REPLACE INTO profile (key, kind, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5)";

// to_chars without a precision gives the shortest text that reads back the same, so 0.1f becomes
// "0.1". It writes no terminating zero, hence the string is cut at result.ptr.
std::string floatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be used up: "12" gives 12, while "12x" stops early and gives 0, as do an
// empty text and a number out of range.
template <class Number>
Number numberText(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && stop == end ? value : Number{};
}

}  // namespace

std::int64_t ProfileEntry::intValue() const { return numberText<std::int64_t>(value); }

float ProfileEntry::floatValue() const { return numberText<float>(value); }

std::unique_ptr<ProfileStore> ProfileStore::open(const std::string& path, Log& log) {
    std::unique_ptr<ProfileStore> store(new ProfileStore(log));
    OpenedDatabase opened =
        SqliteDatabase::openOrRecover(path, log, "Profile", [&](SqliteDatabase& db) { return store->setUp(db); });
    store->db_ = std::move(opened.db);
    store->inMemory_ = opened.inMemory;
    store->path_ = opened.path;
    // With no database at all, rows and a statement left from a set-up attempt are dropped, so the
    // session starts from an empty profile.
    if (!store->db_) {
        store->insert_ = {};
        store->values_.clear();
    }
    return store;
}

ProfileStore::~ProfileStore() = default;

SqliteSetup ProfileStore::setUp(SqliteDatabase& db) {
    // Starts from nothing, so that rows or a statement from an attempt on another database cannot
    // mix with this one's.
    insert_ = {};
    values_.clear();
    auto fail = [&](int code, const std::string& doing) {
        insert_ = {};
        values_.clear();
        return SqliteSetup::fromCode(code, doing + ": " + db.errorMessage());
    };
    int code = db.exec(kSchema);
    if (code != SQLITE_OK) return fail(code, "cannot create the profile table");
    SqliteStatement select = db.prepare(kSelectAll, code);
    if (!select) return fail(code, "the profile table is not usable");
    insert_ = db.prepare(kInsert, code);
    if (!insert_) return fail(code, "the profile table is not usable");

    while ((code = select.step()) == SQLITE_ROW) {
        std::string key = select.columnText(0);
        switch (select.columnInt(1)) {
            case static_cast<int>(ProfileKind::Int): {
                // A stored number outside 32 bits, such as 2147483648, is skipped and its key
                // reads as absent instead of being cut to a wrong value. The continue leaves the
                // switch and goes on to the next row.
                const std::int64_t v = select.columnInt(2);
                if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                    continue;
                values_.emplace(std::move(key), Value(std::in_place_index<0>, static_cast<std::int32_t>(v)));
                break;
            }
            case static_cast<int>(ProfileKind::Float): {
                const auto bits = static_cast<std::uint32_t>(select.columnInt(2));
                values_.emplace(std::move(key), Value(std::in_place_index<1>, std::bit_cast<float>(bits)));
                break;
            }
            case static_cast<int>(ProfileKind::String):
                values_.emplace(std::move(key), Value(std::in_place_index<2>, select.columnText(3)));
                break;
            default:
                break;  // a kind this game does not write: left alone, reads as absent
        }
    }
    // The loop ends on anything that is not a row, but only SQLITE_DONE means the table was read
    // to its end. Any other code discards the rows read so far, so half a profile is never taken
    // for a full one.
    if (code != SQLITE_DONE) return fail(code, "cannot read the profile");
    return SqliteSetup::ok();
}

int ProfileStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<0>(&it->second);
    return v ? *v : defaultValue;
}

float ProfileStore::getFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<1>(&it->second);
    return v ? *v : defaultValue;
}

std::string ProfileStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<2>(&it->second);
    return v ? *v : defaultValue;
}

void ProfileStore::setInt(const std::string& key, int value) {
    write(key, Value(std::in_place_index<0>, static_cast<std::int32_t>(value)));
}

void ProfileStore::setFloat(const std::string& key, float value) {
    write(key, Value(std::in_place_index<1>, value));
}

void ProfileStore::setString(const std::string& key, const std::string& value) {
    write(key, Value(std::in_place_index<2>, value));
}

void ProfileStore::write(const std::string& key, Value value) {
    // The iterator is still good after save(), which does not touch values_.
    const auto it = values_.find(key);
    // Noted before the change: the old value, or nullopt for a key that was absent, which tells a
    // rollback to erase the key instead of restoring it.
    if (!undo_.empty()) {
        undo_.back().emplace_back(key, it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    save(key, value);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void ProfileStore::save(const std::string& key, const Value& value) {
    // Once the transaction is lost, a write sent to SQLite could commit by itself, outside the
    // group it belongs to, so the rest of the group stays in memory.
    if (!db_ || transactionLost_) return;
    insert_.reset();
    insert_.bindText(1, key);
    insert_.bindInt(2, static_cast<std::int64_t>(value.index()));
    // Resetting a statement keeps its old bindings, so every case binds all of parameters 3 to 5.
    // Without the nulls, an int saved after a string would carry that string in svalue.
    switch (value.index()) {
        case 0:
            insert_.bindInt(3, std::get<0>(value));
            insert_.bindNull(4);
            insert_.bindNull(5);
            break;
        case 1:
            // Going through an unsigned 32-bit pattern keeps the sign bit as data: -1.0f is
            // 0xBF800000 and is stored as 3212836864, which setUp() turns back into the same bits.
            insert_.bindInt(3, std::bit_cast<std::uint32_t>(std::get<1>(value)));
            insert_.bindDouble(4, std::get<1>(value));
            insert_.bindNull(5);
            break;
        default:
            insert_.bindNull(3);
            insert_.bindNull(4);
            insert_.bindText(5, std::get<2>(value));
            break;
    }
    const int code = insert_.step();
    insert_.reset();
    if (code == SQLITE_DONE) return;
    log_.warning("Profile: could not save \"" + key + "\" (" + db_->errorMessage() +
                 "); it is kept for this session only");
    // Some failures (a full disk) make SQLite drop the whole open transaction; the rest of it must
    // not then be committed piecemeal.
    if (!undo_.empty() && !db_->inTransaction()) transactionLost_ = true;
}

void ProfileStore::transaction(const std::function<void()>& body) {
    const bool outermost = undo_.empty();
    if (db_ && !transactionLost_) {
        // BEGIN IMMEDIATE takes the write lock at once, so a busy database shows here and not
        // halfway through the body. Nested levels can share one savepoint name because SQLite
        // resolves it to the most recent one.
        const int code = db_->exec(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
        if (code != SQLITE_OK) {
            log_.warning("Profile: could not start a transaction (" + db_->errorMessage() +
                         "); its values are kept for this session only");
            // Also set when only a nested savepoint fails: the enclosing transaction then saves
            // nothing more and is rolled back on disk at its end, while the values stay in memory.
            transactionLost_ = true;
        }
    }
    undo_.emplace_back();
    try {
        body();
    } catch (...) {
        finishTransaction(false);
        throw;
    }
    finishTransaction(true);
}

void ProfileStore::finishTransaction(bool keep) {
    const bool outermost = undo_.size() == 1;
    auto level = std::move(undo_.back());
    undo_.pop_back();

    if (keep) {
        // The enclosing level takes over the inner one's old values, so it can still undo those
        // writes if it fails later.
        if (!outermost) undo_.back().insert(undo_.back().end(), level.begin(), level.end());
    } else {
        // Newest first, because a key may be noted more than once: for a key going from 1 to 2 to
        // 3 the level holds 1, then 2, and only the reverse order ends at 1.
        for (auto it = level.rbegin(); it != level.rend(); ++it) {
            if (it->second) {
                values_.insert_or_assign(it->first, std::move(*it->second));
            } else {
                values_.erase(it->first);
            }
        }
    }

    if (db_ && !transactionLost_) {
        if (outermost) {
            if (db_->exec(keep ? "COMMIT" : "ROLLBACK") != SQLITE_OK) {
                log_.warning("Profile: could not commit a transaction (" + db_->errorMessage() +
                             "); its values are kept for this session only");
                // A failed COMMIT can leave the transaction open, and the next BEGIN would then be
                // refused.
                db_->exec("ROLLBACK");
            }
        } else {
            // ROLLBACK TO undoes the writes but leaves the savepoint in place, so RELEASE follows
            // whether the level is kept or not.
            if (!keep) db_->exec("ROLLBACK TO nested");
            db_->exec("RELEASE nested");
        }
    }
    // The lost state lasts until the outermost level ends. What SQLite still holds open is rolled
    // back first; clearing the flag then lets later writes reach the disk again.
    if (outermost) {
        if (db_ && transactionLost_ && db_->inTransaction()) db_->exec("ROLLBACK");
        transactionLost_ = false;
    }
}

std::vector<ProfileEntry> ProfileStore::entries() const {
    std::vector<ProfileEntry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        switch (value.index()) {
            case 0:
                result.push_back({key, ProfileKind::Int, std::to_string(std::get<0>(value))});
                break;
            case 1:
                result.push_back({key, ProfileKind::Float, floatText(std::get<1>(value))});
                break;
            default:
                result.push_back({key, ProfileKind::String, std::get<2>(value)});
                break;
        }
    }
    // The map has no order of its own; sorting gives equal profiles equal lists.
    std::sort(result.begin(), result.end(), [](const ProfileEntry& a, const ProfileEntry& b) { return a.key < b.key; });
    return result;
}

}  // namespace gloom
