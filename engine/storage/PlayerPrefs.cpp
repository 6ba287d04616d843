#include "engine/storage/PlayerPrefs.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {

namespace {

namespace fs = std::filesystem;

using Value = std::variant<int32_t, float, std::string>;

enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct Store {
    std::recursive_mutex mutex; // recursive: a log listener may read preferences while a write logs
    bool opened = false;        // an open was attempted (the file may still have failed: memory only)
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> values;      // current values, pending writes included
    std::map<std::string, std::optional<Value>> pending; // writes since the last save; empty = deleted
    bool pendingClear = false;                           // DeleteAll since the last save
    int depth = 0;                                       // nesting of Locked scopes on the owning thread
    std::vector<std::pair<LogLevel, std::string>> logs;  // lines written once the lock is released
    bool exitHookInstalled = false;
};

Store& TheStore() {
    static Store* store = new Store(); // never destroyed: other statics may still use it at exit
    return *store;
}

// Holds the store's lock; lines logged meanwhile are written after it is released, so that a log
// listener never runs under the lock.
class Locked {
public:
    explicit Locked(Store& s) : m_Store(s), m_Lock(s.mutex) { ++m_Store.depth; }
    ~Locked() {
        std::vector<std::pair<LogLevel, std::string>> lines;
        if (--m_Store.depth == 0) lines.swap(m_Store.logs);
        m_Lock.unlock();
        for (auto& [level, message] : lines) Log::Write(level, message);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    Store& m_Store;
    std::unique_lock<std::recursive_mutex> m_Lock;
};

void LogLater(Store& s, LogLevel level, std::string message) { s.logs.emplace_back(level, std::move(message)); }

std::string SqliteError(sqlite3* db, int code) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

void CloseDatabase(Store& s) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    s.upsert = nullptr;
    s.remove = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    error = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
}

enum class OpenResult { Ok, Unreadable, Busy, Failed };

// Opens the file, checks it and reads every row into `values`.
OpenResult OpenDatabase(Store& s, const std::string& path, std::string& error) {
    const int openCode = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (openCode != SQLITE_OK) {
        error = SqliteError(s.db, openCode);
        CloseDatabase(s);
        return fs::exists(path) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    sqlite3_busy_timeout(s.db, 2000);
    sqlite3_extended_result_codes(s.db, 1);

    auto fail = [&](int code) {
        error = SqliteError(s.db, code);
        const int primary = code & 0xFF;
        CloseDatabase(s);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::Busy;
        if (primary == SQLITE_CANTOPEN || primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
            primary == SQLITE_PERM)
            return fs::exists(path) && primary != SQLITE_FULL ? OpenResult::Unreadable : OpenResult::Failed;
        return OpenResult::Unreadable; // NOTADB, CORRUPT, a foreign schema, ...
    };

    // The first statements read the header: a file that is not a database fails here.
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(s.db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    const unsigned char* mode = code == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    const bool wal = mode && std::string(reinterpret_cast<const char*>(mode)) == "wal";
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW) return fail(code);
    if (!wal) LogLater(s, LogLevel::Warning, "PlayerPrefs: the store " + path + " cannot use write-ahead logging");

    code = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        const std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
        sqlite3_finalize(statement);
        if (verdict != "ok") {
            CloseDatabase(s);
            error = "integrity check failed: " + verdict;
            return OpenResult::Unreadable;
        }
    } else {
        sqlite3_finalize(statement);
        return fail(code);
    }

    std::string execError;
    if (!Exec(s.db, "PRAGMA synchronous=FULL", execError) || !Exec(s.db, kSchema, execError)) {
        error = execError;
        return fail(sqlite3_errcode(s.db));
    }

    code = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) return fail(code);
    int skipped = 0;
    std::unordered_map<std::string, Value> values;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(statement, 0);
        if (!keyText) {
            ++skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        const int kind = sqlite3_column_int(statement, 1);
        const int type = sqlite3_column_type(statement, 2);
        if (kind == KindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                ++skipped;
                continue;
            }
            values[key] = static_cast<int32_t>(v);
        } else if (kind == KindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(statement, 2));
        } else if (kind == KindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, 2))
                                                    : sqlite3_column_blob(statement, 2);
            const int size = sqlite3_column_bytes(statement, 2);
            values[key] = bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return fail(code);
    if (skipped > 0)
        LogLater(s, LogLevel::Error, "PlayerPrefs: " + std::to_string(skipped) + " unreadable entries in " + path + " were ignored");

    code = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &s.upsert, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr);
    if (code != SQLITE_OK) return fail(code);

    s.values = std::move(values);
    return OpenResult::Ok;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames the store file (and its journal files) to "<file>.corrupt-<UTC time>"; answers the new name.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    std::string target = path + ".corrupt-" + TimeStamp();
    for (int n = 1; fs::exists(target); ++n) target = path + ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
    std::error_code code;
    fs::rename(path, target, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, code);
        if (code) fs::remove(path + suffix, code);
    }
    return target;
}

bool OpenLocked(Store& s, const std::string& path) {
    if (!s.exitHookInstalled) {
        s.exitHookInstalled = true;
        std::atexit([] { PlayerPrefs::Close(); }); // a normal exit commits what is pending, as a quit does
    }
    s.opened = true;
    s.path = path;
    s.values.clear();
    s.pending.clear();
    s.pendingClear = false;

    std::error_code folderError;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, folderError);

    std::string error;
    OpenResult result = OpenDatabase(s, path, error);
    if (result == OpenResult::Unreadable) {
        std::string moveError;
        const std::optional<std::string> movedTo = MoveAside(path, moveError);
        if (!movedTo) {
            LogLater(s, LogLevel::Error, "PlayerPrefs: the store " + path + " is unreadable (" + error + ") and cannot be moved aside (" +
                       moveError + "); preferences are kept in memory only");
            return false;
        }
        LogLater(s, LogLevel::Error, "PlayerPrefs: the store " + path + " is unreadable (" + error + "); moved to " + *movedTo +
                   ", starting with empty preferences");
        result = OpenDatabase(s, path, error);
    }
    if (result != OpenResult::Ok) {
        LogLater(s, LogLevel::Error, "PlayerPrefs: cannot open the store " + path + " (" + error + "); preferences are kept in memory only");
        return false;
    }
    return true;
}

void EnsureOpen(Store& s) {
    if (s.opened) return;
    OpenLocked(s, Application::persistentDataPath() + "/prefs.db");
}

bool Bind(sqlite3_stmt* statement, const std::string& key, const Value& value) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, KindInt);
        if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, KindFloat);
        if (code == SQLITE_OK) code = sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, KindString);
        if (code == SQLITE_OK) code = sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return code == SQLITE_OK;
}

bool Step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

bool SaveLocked(Store& s) {
    if (s.pending.empty() && !s.pendingClear) return true;
    if (!s.db) return false; // memory only: the failure was logged when the file could not be opened

    std::string error;
    if (!Exec(s.db, "BEGIN IMMEDIATE", error)) {
        LogLater(s, LogLevel::Error, "PlayerPrefs: cannot save to " + s.path + ": " + error);
        return false;
    }
    bool ok = true;
    if (s.pendingClear) ok = Exec(s.db, "DELETE FROM prefs", error);
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        if (it->second) {
            ok = Bind(s.upsert, it->first, *it->second) && Step(s.upsert);
        } else {
            sqlite3_reset(s.remove);
            ok = sqlite3_bind_text(s.remove, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC) ==
                     SQLITE_OK &&
                 Step(s.remove);
        }
        if (!ok) error = sqlite3_errmsg(s.db);
    }
    if (ok) ok = Exec(s.db, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        Exec(s.db, "ROLLBACK", ignored);
        LogLater(s, LogLevel::Error, "PlayerPrefs: cannot save to " + s.path + ": " + error + "; the changes stay pending");
        return false;
    }
    s.pending.clear();
    s.pendingClear = false;
    return true;
}

void SetValue(const std::string& key, Value value) {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    s.values[key] = value;
    s.pending[key] = std::move(value);
}

template <class T>
T GetValue(const std::string& key, const T& defaultValue) {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

} // namespace

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { SetValue(key, value); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return GetValue<int32_t>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { SetValue(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetValue<float>(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetValue<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    s.values.erase(key);
    s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    s.values.clear();
    s.pending.clear();
    s.pendingClear = true;
}

bool PlayerPrefs::Save() {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    return SaveLocked(s);
}

bool PlayerPrefs::Open(const std::string& filePath) {
    Store& s = TheStore();
    Locked lock(s);
    if (s.opened) {
        SaveLocked(s);
        CloseDatabase(s);
    }
    return OpenLocked(s, filePath);
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    Locked lock(s);
    if (!s.opened) return;
    SaveLocked(s);
    CloseDatabase(s);
    s.opened = false;
    s.path.clear();
    s.values.clear();
    s.pending.clear();
    s.pendingClear = false;
}

std::string PlayerPrefs::FilePath() {
    Store& s = TheStore();
    Locked lock(s);
    return s.db ? s.path : std::string();
}

bool PlayerPrefs::HasPendingChanges() {
    Store& s = TheStore();
    Locked lock(s);
    return !s.pending.empty() || s.pendingClear;
}

} // namespace Engine
