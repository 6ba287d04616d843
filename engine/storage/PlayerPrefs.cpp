#include "engine/storage/PlayerPrefs.h"

#include "engine/core/LoopHook.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/FileWriter.h"

#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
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

// Writes not yet in the file, in the order they were made: a key's last write, or a deletion (empty), after
// an optional clearing of every key.
struct Batch {
    std::map<std::string, std::optional<Value>> writes;
    bool clear = false;

    bool empty() const { return writes.empty() && !clear; }
    // Lays `newer` over this batch: a newer clearing drops every older write.
    void Absorb(Batch&& newer) {
        if (newer.clear) {
            *this = std::move(newer);
            return;
        }
        if (writes.empty()) writes = std::move(newer.writes);
        else
            for (auto& [key, value] : newer.writes) writes[key] = std::move(value);
        newer = Batch{};
    }
};

// Commits run on a writer thread, so a save costs the caller a hand-over only. The writer is started by
// the first save and waits for the next one; `Close`, and a fork (tests fork), end it once everything handed
// over has landed, so no process is left with a commit half done or a writer it does not have. While it
// runs the writer owns the connection; every other field is guarded by `mutex`.
struct Store {
    std::recursive_mutex mutex; // recursive: a log listener may read preferences while a write logs
    bool opened = false;        // an open was attempted (the file may still have failed: memory only)
    bool readOnly = false;      // the file was read but cannot be written: writes stay in memory
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> values; // current values, pending writes included
    Batch pending;                                 // writes since the last save
    Batch handed;                                  // saved, waiting for the writer (newer than the batch it commits)
    bool commitFailed = false;                     // a commit failed since a save or flush last said so
    bool committing = false;                       // the writer is committing a batch taken from `handed`
    bool writerRunning = false;                    // a writer thread has been started and not ended
    bool stopWriter = false;                       // the writer ends once nothing is left to commit
    std::condition_variable_any wake;              // the writer: a batch was handed over, or it should end
    std::condition_variable_any idle;              // waiters: the writer finished a batch, or ended
    int depth = 0;                                      // nesting of Locked scopes on the owning thread
    std::vector<std::pair<LogLevel, std::string>> logs; // lines written once the lock is released
    bool exitHookInstalled = false;
    std::uint64_t handedSaves = 0;                      // saves handed to the writer, counted
    std::uint64_t committedSaves = 0;                   // of those, the number whose writes have landed
    std::vector<std::pair<std::uint64_t, std::function<void()>>> afterCommit; // actions waiting for a count
    std::function<void()> beforeCommit;                 // the tests' hook on the writer thread
    bool unsynced = false;                              // a new file not yet synced (the writer does it)
    LoopHook commitHook;                                // runs the actions whose saves have landed
};

void BeforeFork();
void InChildAfterFork();

Store& TheStore() {
    static Store* store = [] {
        pthread_atfork(&BeforeFork, nullptr, &InChildAfterFork);
        return new Store(); // never destroyed: other statics may still use it at exit
    }();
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

    // For waiting on the writer: only the outermost scope of a thread may wait, or the writer could never lock.
    std::unique_lock<std::recursive_mutex>& lock() { return m_Lock; }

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

// How a store file is opened. A store that cannot be written is read instead; `Immutable` reads a
// write-ahead-logged store whose shared-memory index cannot be made (a read-only folder), at the cost of
// any commits still in its log, which only a writer can fold back.
enum class Access { Write, Read, Immutable };

// `NotAStore` is the only outcome that moves a file aside: SQLite says it is not a database, it fails its
// integrity check, or its table is not ours. Anything else leaves the file as it is. `CannotWrite` asks
// for the next, more modest access.
enum class OpenResult { Ok, CannotWrite, NotAStore, Failed };

// Why `path` cannot be a store file: empty when nothing is there or a regular file is (links followed); else
// what is there (a FIFO would block SQLite's first read for good).
std::string NotRegular(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (S_ISREG(info.st_mode)) return {};
    return FileKindOf(info.st_mode) + ", not a regular file";
}

// Whether `path` names an existing file; false, not an exception, when it cannot be examined.
bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The URI that opens `path` as immutable: no locks, no shared memory, nothing written. '?', '#' and '%'
// would end or escape the path part of the URI, so they are percent-encoded.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            static const char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Opens the file, checks it and reads every row into `values`.
OpenResult OpenDatabase(Store& s, const std::string& path, Access access, std::string& error) {
    const bool writing = access == Access::Write;
    auto notAStore = [&](const std::string& reason) {
        error = reason;
        CloseDatabase(s);
        // An immutable read sees no locks, so a writer elsewhere can make the file look corrupt to it.
        return access == Access::Immutable ? OpenResult::Failed : OpenResult::NotAStore;
    };
    auto fail = [&](int code) {
        const int primary = code & 0xFF;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return notAStore(SqliteError(s.db, code));
        error = SqliteError(s.db, code);
        CloseDatabase(s);
        // Busy means another process holds the store: reading it would wait on the same lock.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::Failed;
        if (writing && FileExists(path)) return OpenResult::CannotWrite;
        // Reading a write-ahead-logged store writes its shared-memory index, which a read-only folder refuses.
        // A read-only folder or a full disk refuses it: the file is then read as it stands.
        if (access == Access::Read && FileExists(path)) return OpenResult::CannotWrite;
        return OpenResult::Failed;
    };

    // A new store is made in write-ahead logging at once and without syncs (it holds nothing yet); the writer
    // syncs it once before its first commit, off the caller's thread.
    std::error_code sizeError;
    const bool fresh = writing && (!FileExists(path) || fs::file_size(path, sizeError) == 0);
    int flags = SQLITE_OPEN_NOMUTEX;
    if (access == Access::Write) flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == Access::Read) flags |= SQLITE_OPEN_READONLY;
    if (access == Access::Immutable) flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name = access == Access::Immutable ? ImmutableUri(path) : path;
    const int openCode = sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr);
    if (openCode != SQLITE_OK) return fail(openCode);
    // Another connection may be in the middle of a commit: wait up to 2 s for it rather than fail at once.
    sqlite3_busy_timeout(s.db, 2000);
    sqlite3_extended_result_codes(s.db, 1);
    // SQLite falls back to reading a file it may not write (its mode, its owner) without an error.
    if (writing && sqlite3_db_readonly(s.db, "main") == 1) {
        error = "the file is read-only";
        CloseDatabase(s);
        return OpenResult::CannotWrite;
    }

    // The first statements read the header: a file that is not a database fails here. A read-only store
    // keeps the journal mode it has.
    sqlite3_stmt* statement = nullptr;
    int code = SQLITE_OK;
    if (fresh) {
        // The switch to the log writes the file's first page; with the journal in memory that makes no
        // rollback journal on disk, and there is nothing yet to roll back.
        std::string ignored; // a failure shows again in the statements that follow
        Exec(s.db, "PRAGMA synchronous=OFF", ignored);
        Exec(s.db, "PRAGMA journal_mode=MEMORY", ignored);
    }
    if (writing) {
        code = sqlite3_prepare_v2(s.db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        const unsigned char* mode = code == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
        const bool wal = mode && std::string(reinterpret_cast<const char*>(mode)) == "wal";
        sqlite3_finalize(statement);
        if (code != SQLITE_ROW) return fail(code);
        if (!wal) LogLater(s, LogLevel::Warning, "PlayerPrefs: the store " + Log::Escape(path) + " cannot use write-ahead logging");
    }

    code = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        const std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
        sqlite3_finalize(statement);
        if (verdict != "ok") return notAStore("integrity check failed: " + verdict);
    } else {
        sqlite3_finalize(statement);
        return fail(code);
    }

    if (writing) {
        // FULL syncs the log at every commit, so a save that answered true survives a power loss too.
        std::string ignored; // the message is the connection's, read again by `fail`
        if (!Exec(s.db, kSchema, ignored) || !Exec(s.db, "PRAGMA synchronous=FULL", ignored))
            return fail(sqlite3_extended_errcode(s.db));
        s.unsynced = fresh;
    } else {
        // A store that cannot be written may never have had its table made: it holds nothing.
        code = sqlite3_prepare_v2(s.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (code == SQLITE_DONE) return OpenResult::Ok;
        if (code != SQLITE_ROW) return fail(code);
    }

    code = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        // A table of that name without our columns belongs to some other program's file.
        if ((code & 0xFF) == SQLITE_ERROR) return notAStore(SqliteError(s.db, code));
        return fail(code);
    }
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
            // A value beyond 32 bits was written by something else; cut down it would read as another number.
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
        LogLater(s, LogLevel::Error, "PlayerPrefs: " + std::to_string(skipped) + " unreadable entries in " + Log::Escape(path) + " were ignored");

    if (writing) {
        code = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &s.upsert, nullptr);
        if (code == SQLITE_OK) code = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }

    s.values = std::move(values);
    return OpenResult::Ok;
}

// Renames the store file (and its journal files) to "<file>.corrupt-<UTC time>"; answers the new name.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string target = FileWriter::AsideName(path).string();
    std::error_code code;
    fs::rename(path, target, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    // The journal files belong to the moved file: left in place, SQLite would replay them into the new store.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!FileExists(path + suffix)) continue;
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
    s.readOnly = false;
    s.path = path;
    s.values.clear();
    s.pending = Batch{};
    s.handed = Batch{};
    s.commitFailed = false;

    // A data folder that cannot be made or examined (no permission, a symlink loop, a name too long)
    // leaves nothing to open: say so once and keep preferences in memory.
    std::error_code folderError;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, folderError);
    if (folderError) {
        LogLater(s, LogLevel::Error, "PlayerPrefs: the data folder " + Log::Escape(folder.string()) + " cannot be used (" + folderError.message() +
                                         "); preferences are kept in memory only");
        return false;
    }

    // Anything but a regular file at the store's names is left alone.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string why = NotRegular(path + suffix);
        if (why.empty()) continue;
        LogLater(s, LogLevel::Error, "PlayerPrefs: the store " + Log::Escape(path + suffix) + " is " + why +
                                         "; it is left alone and preferences are kept in memory only");
        return false;
    }

    std::string error;
    OpenResult result = OpenDatabase(s, path, Access::Write, error);
    if (result == OpenResult::CannotWrite) {
        const std::string writeError = error;
        result = OpenDatabase(s, path, Access::Read, error);
        if (result == OpenResult::CannotWrite) result = OpenDatabase(s, path, Access::Immutable, error);
        if (result == OpenResult::Ok) {
            s.readOnly = true;
            LogLater(s, LogLevel::Error, "PlayerPrefs: the store " + Log::Escape(path) + " cannot be written (" + writeError +
                                             "); its saved values are used, but changes cannot be saved");
            return true;
        }
    }
    if (result == OpenResult::NotAStore) {
        std::string moveError;
        const std::optional<std::string> movedTo = MoveAside(path, moveError);
        if (!movedTo) {
            LogLater(s, LogLevel::Error, "PlayerPrefs: the store " + Log::Escape(path) + " is unreadable (" + error + ") and cannot be moved aside (" +
                       moveError + "); preferences are kept in memory only");
            return false;
        }
        LogLater(s, LogLevel::Error, "PlayerPrefs: the store " + Log::Escape(path) + " is unreadable (" + error + "); moved to " + Log::Escape(*movedTo) +
                   ", starting with empty preferences");
        result = OpenDatabase(s, path, Access::Write, error);
    }
    if (result != OpenResult::Ok) {
        LogLater(s, LogLevel::Error, "PlayerPrefs: cannot open the store " + Log::Escape(path) + " (" + error + "); preferences are kept in memory only");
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

// Writes `batch` to the file in one transaction; false, with the reason in `error`, when nothing of it landed.
bool Commit(Store& s, const Batch& batch, const std::function<void()>& beforeCommit, std::string& error) {
    // IMMEDIATE takes the write lock up front, so a store held by another writer fails here, before any row.
    if (!Exec(s.db, "BEGIN IMMEDIATE", error)) return false;
    bool ok = true;
    if (batch.clear) ok = Exec(s.db, "DELETE FROM prefs", error);
    for (auto it = batch.writes.begin(); ok && it != batch.writes.end(); ++it) {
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
    if (ok && beforeCommit) beforeCommit();
    if (ok) ok = Exec(s.db, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        Exec(s.db, "ROLLBACK", ignored);
    }
    return ok;
}

// Commits the batch waiting in `handed`, the lock released meanwhile. A failed batch goes back into the
// pending writes under every newer one (a batch handed over meanwhile included), so the next save retries
// all of it in order; the failure is logged and answered by the next save or flush.
void CommitHanded(Store& s, std::unique_lock<std::recursive_mutex>& lock) {
    // Taken whole: saves handed over meanwhile gather in `handed` and land in the next transaction.
    Batch batch = std::move(s.handed);
    s.handed = Batch{};
    s.committing = true;
    const std::string path = s.path;
    const std::uint64_t saves = s.handedSaves; // every save handed over so far is in this batch
    const std::function<void()> beforeCommit = s.beforeCommit;
    const bool syncFirst = std::exchange(s.unsynced, false);
    lock.unlock();
    // A new file's first pages reach the disk before any commit relies on them.
    if (syncFirst) {
        FileWriter::SyncFile(path);
        FileWriter::SyncFolder(fs::path(path).parent_path());
    }
    std::string error;
    const bool ok = Commit(s, batch, beforeCommit, error);
    lock.lock();
    s.committing = false;
    if (ok) s.committedSaves = std::max(s.committedSaves, saves);
    if (!ok) {
        batch.Absorb(std::move(s.handed));
        batch.Absorb(std::move(s.pending));
        s.pending = std::move(batch);
        s.handed = Batch{};
        s.commitFailed = true;
        LogLater(s, LogLevel::Error, "PlayerPrefs: cannot save to " + Log::Escape(path) + ": " + error + "; the changes stay pending");
    }
    s.idle.notify_all();
}

// The writer thread: commits what was handed over, oldest first, until told to end with nothing left.
void WriterLoop(Store& s) {
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopWriter || !s.handed.empty(); });
        if (s.handed.empty()) break;
        CommitHanded(s, lock);
    }
    // The log is folded back into the file here, so that closing the connection on the caller's thread has
    // nothing left to sync.
    if (s.db && !s.readOnly) sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    s.writerRunning = false;
    s.idle.notify_all();
}

// Waits until the writer has committed everything handed over; answers whether every commit since the last
// answer landed. The caller holds the lock once.
bool WaitLocked(Store& s, std::unique_lock<std::recursive_mutex>& lock) {
    s.idle.wait(lock, [&] { return s.handed.empty() && !s.committing; });
    const bool ok = !s.commitFailed;
    s.commitFailed = false;
    return ok;
}

// Lets the writer commit what is left and waits until it has ended.
void EndWriter(Store& s, std::unique_lock<std::recursive_mutex>& lock) {
    if (!s.writerRunning) return;
    s.stopWriter = true;
    s.wake.notify_all();
    s.idle.wait(lock, [&] { return !s.writerRunning; });
    s.stopWriter = false;
}

// Hands the pending writes to the writer, starting it when none runs. False when the store cannot save, or
// when a commit failed since the last answer (its writes are in this one, or pending for the next save).
bool SaveLocked(Store& s, std::unique_lock<std::recursive_mutex>& lock) {
    if (!s.pending.empty()) {
        // Memory only or read-only: the reason was logged when the file was opened.
        if (!s.db || s.readOnly) return false;
        s.handed.Absorb(std::move(s.pending));
        s.pending = Batch{};
        ++s.handedSaves;
        if (!s.writerRunning) {
            try {
                std::thread([&s] { WriterLoop(s); }).detach();
                s.writerRunning = true;
            } catch (const std::system_error&) {
                // No thread to be had: the caller commits, as a save did before there was a writer.
                CommitHanded(s, lock);
            }
        }
        s.wake.notify_one();
    }
    const bool ok = !s.commitFailed;
    s.commitFailed = false;
    return ok;
}

// Hands over what is pending, lets the writer land it and end, then closes the connection.
void CloseDatabaseLocked(Store& s, std::unique_lock<std::recursive_mutex>& lock) {
    SaveLocked(s, lock);
    EndWriter(s, lock);
    CloseDatabase(s);
}

// A forked child has only the thread that forked: the writer ends before the fork, once all that was handed
// over has landed, and the next save in either process starts a new one.
void BeforeFork() {
    Store& s = TheStore();
    std::unique_lock<std::recursive_mutex> lock(s.mutex);
    EndWriter(s, lock);
}

void InChildAfterFork() {
    // A thread of the parent that the child does not have may have held the lock at the fork.
    Store& s = TheStore();
    new (&s.mutex) std::recursive_mutex();
    s.depth = 0;
    if (s.writerRunning) { // another thread saved between the wait and the fork: the child saves it again
        Batch again = std::move(s.handed);
        again.Absorb(std::move(s.pending));
        s.pending = std::move(again);
        s.handed = Batch{};
        s.committing = false;
        s.writerRunning = false;
        s.stopWriter = false;
    }
}

void SetValue(const std::string& key, Value value) {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    s.values[key] = value;
    s.pending.writes[key] = std::move(value);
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
    s.pending.writes[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    s.values.clear();
    s.pending = Batch{};
    s.pending.clear = true;
}

bool PlayerPrefs::Save() {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    return SaveLocked(s, lock.lock());
}

bool PlayerPrefs::Flush() {
    Store& s = TheStore();
    Locked lock(s);
    return WaitLocked(s, lock.lock());
}

bool PlayerPrefs::Open(const std::string& filePath) {
    Store& s = TheStore();
    Locked lock(s);
    if (s.opened) CloseDatabaseLocked(s, lock.lock());
    s.afterCommit.clear();
    return OpenLocked(s, filePath);
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    Locked lock(s);
    if (!s.opened) return;
    CloseDatabaseLocked(s, lock.lock());
    s.afterCommit.clear();
    s.opened = false;
    s.readOnly = false;
    s.path.clear();
    s.values.clear();
    s.pending = Batch{};
    s.handed = Batch{};
    s.commitFailed = false;
}

std::string PlayerPrefs::FilePath() {
    Store& s = TheStore();
    Locked lock(s);
    return s.db ? s.path : std::string();
}

bool PlayerPrefs::HasPendingChanges() {
    Store& s = TheStore();
    Locked lock(s);
    return !s.pending.empty();
}

bool PlayerPrefs::CanSave() {
    Store& s = TheStore();
    Locked lock(s);
    EnsureOpen(s);
    return s.db && !s.readOnly;
}

namespace {

// The loop's commit slot: the actions whose saves have landed run, outside the store's lock, oldest first.
void RunCommitted() {
    Store& s = TheStore();
    std::vector<std::function<void()>> due;
    {
        Locked lock(s);
        auto it = s.afterCommit.begin();
        for (; it != s.afterCommit.end() && it->first <= s.committedSaves; ++it) due.push_back(std::move(it->second));
        s.afterCommit.erase(s.afterCommit.begin(), it);
    }
    for (auto& action : due)
        if (action) action();
}

} // namespace

void PlayerPrefs::AfterCommit(std::function<void()> action) {
    Store& s = TheStore();
    Locked lock(s);
    // A loop reset forgets the waiting actions: they belonged to objects that are gone.
    if (s.commitHook.Ensure(PlayerLoopSlot::SavedCommits, RunCommitted)) s.afterCommit.clear();
    s.afterCommit.emplace_back(s.handedSaves, std::move(action));
}

void PlayerPrefs::SetBeforeCommitHookForTests(std::function<void()> hook) {
    Store& s = TheStore();
    Locked lock(s);
    s.beforeCommit = std::move(hook);
}

} // namespace Engine
