/*
 * Keeps typed settings in one in-memory map and carries changes over to a SQLite table. Open
 * checks the database and loads every usable row, after which reads are answered from memory
 * alone. Sets and deletes change the map and note which keys the table still has to follow; saving
 * replays those notes in one transaction, and closing saves before it empties the store. One mutex
 * guards all of this: the helpers ending in Locked expect the caller to hold it and would deadlock
 * if they took it again.
 */
#include "engine/prefs/Prefs.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

namespace Orvo {
namespace {

using Value = std::variant<int, float, std::string>;

// Keys are compared as bytes; std::less<> lets string_view look them up.
using ValueMap = std::map<std::string, Value, std::less<>>;

// A null `db` means the store is memory-only. A key is never in `dirty` and `deleted` at once,
// because setting takes it out of one and deleting takes it out of the other, and each dirty key
// has an entry in `values`. Code that changes one of these has to keep the others in step.
struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path path;
    ValueMap values;
    std::set<std::string, std::less<>> dirty;   // set since the last save
    std::set<std::string, std::less<>> deleted; // deleted since the last save
    bool clearAll = false;                      // DeleteAll since the last save
};

// Built on first use, so the store is ready even for callers that run during static
// initialisation.
Store& TheStore() {
    static Store store;
    return store;
}

// Owns one prepared statement and finalises it at the end of its scope; after a failed prepare the
// pointer is null, which sqlite3_finalize accepts. A statement has to be gone before its
// connection is closed, since sqlite3_close refuses while one is outstanding.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { result = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return result == SQLITE_OK; }
    int Result() const { return result; }
    sqlite3_stmt* Get() { return stmt; }
    int Step() { return sqlite3_step(stmt); }

private:
    sqlite3_stmt* stmt = nullptr;
    int result;
};

// The primary result code of the last failure on a connection being opened.
thread_local int lastCode = SQLITE_OK;

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    // The low byte is the primary code: an extended code such as 267 becomes 11, SQLITE_CORRUPT,
    // so the later comparisons also catch the extended forms.
    lastCode = sqlite3_exec(db, sql, nullptr, nullptr, &message) & 0xFF;
    if (lastCode == SQLITE_OK)
        return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Opens and checks the database, reading every row. On failure `corrupt` tells whether the file itself is
// damaged (as opposed to locked, unreadable or not a file), which is when it may be moved aside.
sqlite3* OpenChecked(const std::filesystem::path& path, ValueMap& values, std::string& error, bool& corrupt) {
    corrupt = false;
    lastCode = SQLITE_OK;
    sqlite3* db = nullptr;
    // SQLite usually hands back a connection even when opening fails; it carries the message and
    // still has to be closed. `corrupt` stays false on this path, so the file is left where it is.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock before giving up.
    sqlite3_busy_timeout(db, 2000);
    // FULL makes every saved transaction durable; saves are rare, so the cost does not matter.
    bool ok = Exec(db, "PRAGMA journal_mode=WAL", error) && Exec(db, "PRAGMA synchronous=FULL", error);
    if (ok) {
        // A sound database answers with a single row reading "ok"; a row with other text describes
        // damage and is treated as SQLITE_CORRUPT. The inner scope finalises the statement before
        // the connection can be closed below.
        Statement check(db, "PRAGMA quick_check");
        ok = check.Ok() && check.Step() == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0))) == "ok";
        if (!ok) {
            error = check.Ok() ? "integrity check failed" : sqlite3_errmsg(db);
            lastCode = check.Ok() ? SQLITE_CORRUPT : sqlite3_errcode(db) & 0xFF;
        }
    }
    // The value column has no declared type so each row keeps the kind it was written with.
    ok = ok &&
         Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
              error);
    if (ok) {
        Statement select(db, "SELECT key, value FROM prefs");
        ok = select.Ok();
        int step = SQLITE_DONE;
        while (ok && (step = select.Step()) == SQLITE_ROW) {
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
            // The byte count is asked for after the text, so it matches the UTF-8 form just
            // fetched, and passing it keeps null characters inside a key.
            std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.Get(), 0));
            switch (sqlite3_column_type(select.Get(), 1)) {
            case SQLITE_INTEGER:
                values[key] = static_cast<int>(sqlite3_column_int64(select.Get(), 1));
                break;
            case SQLITE_FLOAT:
                // Saving widened the float to a double, which is exact, so narrowing it again
                // gives back the same float.
                values[key] = static_cast<float>(sqlite3_column_double(select.Get(), 1));
                break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
                values[key] = std::string(text ? text : "", sqlite3_column_bytes(select.Get(), 1));
                break;
            }
            default:
                break; // nothing we write; ignore it
            }
        }
        // The loop also ends on an error, and only SQLITE_DONE proves that the last row was
        // reached; a partly read table counts as a failure.
        ok = ok && step == SQLITE_DONE;
        if (!ok) {
            error = sqlite3_errmsg(db);
            lastCode = sqlite3_errcode(db) & 0xFF;
        }
    }
    if (!ok) {
        // Just these two codes allow the caller to move the file. A locked or unreadable database
        // may be perfectly good, so it stays in place. Rows already read are dropped so that a
        // second attempt starts from an empty map.
        corrupt = lastCode == SQLITE_CORRUPT || lastCode == SQLITE_NOTADB;
        values.clear();
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The stamp counts whole seconds in UTC, so a second file set aside within the same second finds
// the name taken and gets "-2" at the end, the next "-3".
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path aside = path;
    aside += std::string(".corrupt-") + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path;
        aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

// Moves the database and its journal files aside. False when the main file could not be moved.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& aside) {
    aside = AsideName(path);
    std::error_code ec;
    // The main file goes first: if it cannot be moved, its journal files stay beside it and the
    // set remains together. The connection must already be closed, which OpenChecked does when it
    // fails.
    std::filesystem::rename(path, aside, ec);
    if (ec)
        return false;
    // These files are named after their database, so they take the new base name too; left behind,
    // they would sit beside a fresh database they do not belong to.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path, to = aside;
        from += suffix;
        to += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored))
            std::filesystem::rename(from, to, ignored);
    }
    return true;
}

// Replays the notes in a fixed order: clear, then deletes, then writes. After DeleteAll and
// SetInt("a", 1) the table is emptied first and "a" inserted after, so the new value survives.
bool SaveLocked(Store& store) {
    if (!store.db)
        return true;
    if (!store.clearAll && store.deleted.empty() && store.dirty.empty())
        return true;
    std::string error;
    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
    // through the changes.
    bool ok = Exec(store.db, "BEGIN IMMEDIATE", error);
    if (ok && store.clearAll)
        ok = Exec(store.db, "DELETE FROM prefs", error);
    if (ok && !store.deleted.empty()) {
        Statement remove(store.db, "DELETE FROM prefs WHERE key = ?1");
        ok = remove.Ok();
        for (auto it = store.deleted.begin(); ok && it != store.deleted.end(); ++it) {
            // SQLITE_STATIC makes SQLite use the bytes without copying them; the key belongs to
            // the set, which does not change during the loop. The reset after the step lets the
            // statement be bound again.
            sqlite3_bind_text(remove.Get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            ok = remove.Step() == SQLITE_DONE;
            sqlite3_reset(remove.Get());
        }
    }
    if (ok && !store.dirty.empty()) {
        Statement upsert(store.db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        ok = upsert.Ok();
        for (auto it = store.dirty.begin(); ok && it != store.dirty.end(); ++it) {
            auto found = store.values.find(*it);
            if (found == store.values.end())
                continue;
            sqlite3_stmt* stmt = upsert.Get();
            sqlite3_bind_text(stmt, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            const Value& value = found->second;
            if (auto* i = std::get_if<int>(&value))
                sqlite3_bind_int64(stmt, 2, *i);
            else if (auto* f = std::get_if<float>(&value))
                sqlite3_bind_double(stmt, 2, *f);
            else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            ok = upsert.Step() == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
    }
    if (ok)
        ok = Exec(store.db, "COMMIT", error);
    if (!ok) {
        // A failed prepare or step leaves `error` empty, so the message is taken from the
        // connection, and before the rollback, which would replace it.
        if (error.empty())
            error = sqlite3_errmsg(store.db);
        std::string ignored;
        Exec(store.db, "ROLLBACK", ignored);
        Log::Error("Prefs: saving " + store.path.string() + " failed (" + error +
                   "); the changes stay unsaved");
        return false;
    }
    // The notes are dropped only after a successful commit; until then the next save tries the
    // same changes again.
    store.clearAll = false;
    store.deleted.clear();
    store.dirty.clear();
    return true;
}

// Saving comes first because it needs the connection and the notes that are cleared below. A
// memory-only store has nowhere to save, so its values are simply dropped.
void CloseLocked(Store& store) {
    SaveLocked(store);
    if (store.db)
        sqlite3_close(store.db);
    store.db = nullptr;
    store.path.clear();
    store.values.clear();
    store.dirty.clear();
    store.deleted.clear();
    store.clearAll = false;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.values.find(key);
    if (it == store.values.end())
        return defaultValue;
    // The kind must match exactly and nothing is converted: after SetInt("x", 3), GetFloat("x",
    // 1.5f) returns 1.5.
    if (auto* value = std::get_if<T>(&it->second))
        return *value;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::string name(key);
    // A new value may change the kind of the key, for the whole variant is replaced. The name is
    // moved from only in the last step, since the two before it still need it.
    store.values.insert_or_assign(name, std::move(value));
    store.deleted.erase(name);
    store.dirty.insert(std::move(name));
}

} // namespace

bool Prefs::Open(const std::filesystem::path& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // From here until the new database is adopted the store is empty and memory-only, so the
    // failing returns below need no clean-up. The lock is held throughout, so other threads never
    // see a half-opened store.
    CloseLocked(store);
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    ValueMap values;
    bool corrupt = false;
    sqlite3* db = OpenChecked(path, values, error, corrupt);
    // A directory or other special file at this path is never moved. The reopening happens at most
    // once, and a second failure falls through to the memory-only case.
    if (!db && corrupt && std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::path aside;
        if (MoveAside(path, aside)) {
            Log::Error("Prefs: the stored settings in " + path.string() + " could not be read (" + error +
                       "); moved them to " + aside.string() + " and started with empty settings");
            db = OpenChecked(path, values, error, corrupt);
        } else {
            Log::Error("Prefs: the stored settings in " + path.string() + " could not be read (" + error +
                       ") nor moved aside; settings are kept in memory only");
            return false;
        }
    }
    if (!db) {
        Log::Error("Prefs: cannot open " + path.string() + " (" + error +
                   "); settings are kept in memory only");
        return false;
    }
    store.db = db;
    store.path = path;
    store.values = std::move(values);
    return true;
}

void Prefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    CloseLocked(store);
}

bool Prefs::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.db != nullptr;
}

std::filesystem::path Prefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path;
}

std::filesystem::path Prefs::DataDirectory(std::string_view overrideDir) {
    if (!overrideDir.empty())
        return std::filesystem::path(overrideDir);
    // A relative value such as "data" is skipped, as the XDG base directory specification asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "tumblix";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : ".") / ".local" / "share" / "tumblix";
}

std::filesystem::path Prefs::DefaultPath(std::string_view overrideDir) {
    return DataDirectory(overrideDir) / "prefs.sqlite";
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Looks at presence only, so it can be true for a key whose typed read still returns the default.
bool Prefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.values.find(key);
    // An absent key leaves no note, so deleting it gives the next save nothing to do.
    if (it == store.values.end())
        return;
    std::string name(key);
    store.values.erase(it);
    store.dirty.erase(name);
    // Noted even if the key was never saved; the DELETE then matches no row, which is not an
    // error.
    store.deleted.insert(std::move(name));
}

void Prefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.dirty.clear();
    store.deleted.clear();
    // The flag stands in for a list of keys, and it also covers rows in the table that were not
    // loaded into the map.
    store.clearAll = true;
}

bool Prefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return SaveLocked(store);
}

} // namespace Orvo
