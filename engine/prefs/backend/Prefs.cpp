#include "engine/prefs/Prefs.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <set>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace Orvo {
namespace {

using Value = std::variant<int, float, std::string>;

// Keys are compared as bytes; std::less<> lets string_view look them up.
using ValueMap = std::map<std::string, Value, std::less<>>;

// How long after the first unsaved change the background flush writes it (a kill loses at most this much).
constexpr std::chrono::milliseconds FlushDelay{500};

struct Store {
    // Order: saveMutex (the connection and its writes) before mutex (the values and what is unsaved).
    std::mutex saveMutex;
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path path;
    ValueMap values;
    std::set<std::string, std::less<>> dirty;   // set since the last save
    std::set<std::string, std::less<>> deleted; // deleted since the last save
    bool clearAll = false;                      // DeleteAll since the last save
    bool writing = false;                       // changes taken out and not yet on disk

    // The background flush: wakes on the first unsaved change and saves FlushDelay later.
    std::condition_variable changed;
    std::optional<std::chrono::steady_clock::time_point> firstUnsaved;
    bool stopFlusher = false;
    std::unique_ptr<std::thread> flusher;
    pid_t flusherProcess = 0;

    ~Store();
};

void RunFlusher(Store& store);

// Called with `mutex` held whenever something becomes unsaved.
void MarkUnsaved(Store& store) {
    if (!store.db)
        return;
    if (!store.firstUnsaved) {
        store.firstUnsaved = std::chrono::steady_clock::now();
        store.changed.notify_all();
    }
    // A forked child has the parent's store but none of its threads; it gets a flusher of its own. The
    // parent's thread object cannot be joined here, so it is let go.
    if (store.flusher && store.flusherProcess != ::getpid())
        (void)store.flusher.release();
    if (!store.flusher) {
        store.stopFlusher = false;
        store.flusherProcess = ::getpid();
        store.flusher = std::make_unique<std::thread>(RunFlusher, std::ref(store));
    }
}

Store& TheStore() {
    static Store store;
    return store;
}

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
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // In WAL mode NORMAL syncs the disk at checkpoints (and at close) rather than at every save: a save
    // survives the game being killed or crashing (it is in the log file), and the file is never left
    // broken; only a power cut or an operating system crash can take the saves since the last checkpoint.
    // A run's 5-10 saves then cost no disk syncs of their own.
    bool ok = Exec(db, "PRAGMA journal_mode=WAL", error) && Exec(db, "PRAGMA synchronous=NORMAL", error);
    if (ok) {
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
            std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.Get(), 0));
            switch (sqlite3_column_type(select.Get(), 1)) {
            // A number no int or float can hold reads as the caller's default; the row itself is kept.
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(select.Get(), 1);
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                    Log::Warning("Prefs: the stored integer of '" + key + "' (" + std::to_string(number) +
                                 ") is out of range; it reads as the default");
                else
                    values[key] = static_cast<int>(number);
                break;
            }
            case SQLITE_FLOAT: {
                const double number = sqlite3_column_double(select.Get(), 1);
                if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max())
                    Log::Warning("Prefs: the stored number of '" + key + "' (" + std::to_string(number) +
                                 ") is out of range; it reads as the default");
                else
                    values[key] = static_cast<float>(number);
                break;
            }
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
                values[key] = std::string(text ? text : "", sqlite3_column_bytes(select.Get(), 1));
                break;
            }
            default:
                break; // nothing we write; ignore it
            }
        }
        ok = ok && step == SQLITE_DONE;
        if (!ok) {
            error = sqlite3_errmsg(db);
            lastCode = sqlite3_errcode(db) & 0xFF;
        }
    }
    if (!ok) {
        corrupt = lastCode == SQLITE_CORRUPT || lastCode == SQLITE_NOTADB;
        values.clear();
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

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
    std::filesystem::rename(path, aside, ec);
    if (ec)
        return false;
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

// What a save writes, taken out of the store so the disk is written without holding the values' lock.
struct Pending {
    bool clearAll = false;
    std::set<std::string, std::less<>> deleted;
    std::vector<std::pair<std::string, Value>> upserts;
    bool Empty() const { return !clearAll && deleted.empty() && upserts.empty(); }
};

Pending TakePending(Store& store) { // `mutex` held
    Pending pending;
    pending.clearAll = store.clearAll;
    pending.deleted = std::move(store.deleted);
    for (const std::string& key : store.dirty)
        if (auto found = store.values.find(key); found != store.values.end())
            pending.upserts.emplace_back(key, found->second);
    store.clearAll = false;
    store.deleted.clear();
    store.dirty.clear();
    store.firstUnsaved.reset();
    return pending;
}

// A failed save's changes become unsaved again, unless a later change replaced them.
void PutBack(Store& store, Pending& pending) { // `mutex` held
    if (pending.clearAll)
        store.clearAll = true;
    for (const std::string& key : pending.deleted)
        if (!store.values.contains(key))
            store.deleted.insert(key);
    for (auto& [key, value] : pending.upserts)
        if (store.values.contains(key))
            store.dirty.insert(key);
    if (!store.firstUnsaved)
        store.firstUnsaved = std::chrono::steady_clock::now();
}

bool Write(sqlite3* db, const std::filesystem::path& path, const Pending& pending) { // `saveMutex` held
    std::string error;
    bool ok = Exec(db, "BEGIN IMMEDIATE", error);
    if (ok && pending.clearAll)
        ok = Exec(db, "DELETE FROM prefs", error);
    if (ok && !pending.deleted.empty()) {
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        ok = remove.Ok();
        for (auto it = pending.deleted.begin(); ok && it != pending.deleted.end(); ++it) {
            sqlite3_bind_text(remove.Get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            ok = remove.Step() == SQLITE_DONE;
            sqlite3_reset(remove.Get());
        }
    }
    if (ok && !pending.upserts.empty()) {
        Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        ok = upsert.Ok();
        for (auto it = pending.upserts.begin(); ok && it != pending.upserts.end(); ++it) {
            sqlite3_stmt* stmt = upsert.Get();
            const std::string& key = it->first;
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const Value& value = it->second;
            if (auto* i = std::get_if<int>(&value))
                sqlite3_bind_int64(stmt, 2, *i);
            else if (auto* f = std::get_if<float>(&value))
                sqlite3_bind_double(stmt, 2, *f);
            else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            ok = upsert.Step() == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
    }
    if (ok)
        ok = Exec(db, "COMMIT", error);
    if (!ok) {
        if (error.empty())
            error = sqlite3_errmsg(db);
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
        Log::Error("Prefs: saving " + path.string() + " failed (" + error + "); the changes stay unsaved");
    }
    return ok;
}

// Writes every unsaved change. `saveMutex` held, `mutex` not.
bool SaveUnlocked(Store& store) {
    Pending pending;
    sqlite3* db = nullptr;
    std::filesystem::path path;
    {
        std::lock_guard lock(store.mutex);
        db = store.db;
        if (!db)
            return true;
        pending = TakePending(store);
        path = store.path;
        if (pending.Empty())
            return true;
        store.writing = true;
    }
    const bool written = Write(db, path, pending);
    std::lock_guard lock(store.mutex);
    store.writing = false;
    if (!written)
        PutBack(store, pending);
    return written;
}

void RunFlusher(Store& store) {
    std::unique_lock lock(store.mutex);
    for (;;) {
        store.changed.wait(lock, [&] { return store.stopFlusher || store.firstUnsaved.has_value(); });
        if (store.stopFlusher)
            return;
        const auto due = *store.firstUnsaved + FlushDelay;
        if (store.changed.wait_until(lock, due, [&] { return store.stopFlusher; }))
            return;
        if (!store.firstUnsaved || std::chrono::steady_clock::now() < due)
            continue; // saved meanwhile
        lock.unlock();
        {
            std::lock_guard saving(store.saveMutex);
            SaveUnlocked(store);
        }
        lock.lock();
    }
}

void StopFlusher(Store& store) { // neither lock held
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard lock(store.mutex);
        if (store.flusher && store.flusherProcess != ::getpid())
            (void)store.flusher.release();
        thread = std::move(store.flusher);
        store.stopFlusher = true;
        store.changed.notify_all();
    }
    if (thread && thread->joinable())
        thread->join();
}

Store::~Store() {
    StopFlusher(*this);
    std::lock_guard saving(saveMutex);
    SaveUnlocked(*this);
    if (db)
        sqlite3_close(db);
    db = nullptr;
}

// Saves and closes. `saveMutex` held, `mutex` not; the flusher is stopped.
void CloseUnlocked(Store& store) {
    SaveUnlocked(store);
    std::lock_guard lock(store.mutex);
    if (store.db)
        sqlite3_close(store.db);
    store.db = nullptr;
    store.path.clear();
    store.values.clear();
    store.dirty.clear();
    store.deleted.clear();
    store.clearAll = false;
    store.firstUnsaved.reset();
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.values.find(key);
    if (it == store.values.end())
        return defaultValue;
    if (auto* value = std::get_if<T>(&it->second))
        return *value;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::string name(key);
    store.values.insert_or_assign(name, std::move(value));
    store.deleted.erase(name);
    store.dirty.insert(std::move(name));
    MarkUnsaved(store);
}

} // namespace

bool Prefs::Open(const std::filesystem::path& path) {
    Store& store = TheStore();
    StopFlusher(store);
    std::lock_guard saving(store.saveMutex);
    CloseUnlocked(store);
    if (path.empty()) {
        Log::Error("Prefs: no file to keep the settings in; settings are kept in memory only");
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    ValueMap values;
    bool corrupt = false;
    sqlite3* db = OpenChecked(path, values, error, corrupt);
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
    std::lock_guard lock(store.mutex);
    store.db = db;
    store.path = path;
    store.values = std::move(values);
    return true;
}

void Prefs::Close() {
    Store& store = TheStore();
    StopFlusher(store);
    std::lock_guard saving(store.saveMutex);
    CloseUnlocked(store);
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "tumblix";
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && fromEnvironment[0] == '/') {
        home = fromEnvironment;
    } else {
        // Never the working directory: the account's own home folder, else nothing.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty()) {
        Log::Error("Prefs: neither XDG_DATA_HOME nor HOME is set and the account has no home folder; give a "
                   "data folder with --data DIR");
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / "tumblix";
}

std::filesystem::path Prefs::DefaultPath(std::string_view overrideDir) {
    std::filesystem::path directory = DataDirectory(overrideDir);
    return directory.empty() ? directory : directory / "prefs.sqlite";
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

bool Prefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.values.find(key);
    if (it == store.values.end())
        return;
    std::string name(key);
    store.values.erase(it);
    store.dirty.erase(name);
    store.deleted.insert(std::move(name));
    MarkUnsaved(store);
}

void Prefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.dirty.clear();
    store.deleted.clear();
    store.clearAll = true;
    MarkUnsaved(store);
}

bool Prefs::Save() {
    Store& store = TheStore();
    std::lock_guard saving(store.saveMutex);
    return SaveUnlocked(store);
}

bool Prefs::HasUnsavedChanges() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.db && (store.writing || store.clearAll || !store.dirty.empty() || !store.deleted.empty());
}

} // namespace Orvo
