#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

/// The persistent key-value preference store: ints, floats and texts by key, typed.
///
/// Values live in one SQLite file in the data folder ("prefs.db" under Application::persistentDataPath()),
/// opened on first use. Writes are held in memory until `Save`, which hands all of them to the store's
/// writer thread and returns at once: the writer commits them in one transaction. Saves land in the order
/// they were made; those handed over while the writer is busy land together in its next transaction. Reads
/// always see the newest values. `Flush` waits for the writer; `Close`, and a normal exit of the process,
/// hand over what is pending and wait for it, as a quit does. A process killed at any moment leaves the
/// last committed state readable.
///
/// A commit that fails leaves its writes in memory, pending again under every newer write, so the next
/// `Save` retries them; its error is logged on the next call into the store from another thread than the
/// writer, and the next `Save` or `Flush` answers false.
///
/// Bad files never cost the saved values. A file SQLite finds is not a database, or that fails its
/// integrity check, or whose table is not a preference table, is renamed to "prefs.db.corrupt-<UTC time>"
/// with a logged error and the store starts empty. A file that can be read but not written (its mode, its
/// owner, a read-only folder, a journal mode that cannot change) is read and its values used; a logged
/// error says changes cannot be saved, and every `Save` answers false. A data folder that cannot be made
/// or examined (no permission, a symlink loop, a name too long) leaves the store in memory only, said once
/// in a logged error; no call throws.
/// Reading a key stored as another kind answers the caller's default. Safe to call from any thread.
class PlayerPrefs {
public:
    // --- values --------------------------------------------------------------------------------------
    /// Sets the integer under `key` (kept in memory until `Save`).
    static void SetInt(const std::string& key, int32_t value);
    /// The integer under `key`, or `defaultValue` when absent or stored as another kind.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    /// Sets the float under `key` (kept in memory until `Save`).
    static void SetFloat(const std::string& key, float value);
    /// The float under `key`, or `defaultValue` when absent or stored as another kind.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Sets the text under `key` (kept in memory until `Save`).
    static void SetString(const std::string& key, const std::string& value);
    /// The text under `key`, or `defaultValue` when absent or stored as another kind.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // --- keys ----------------------------------------------------------------------------------------
    /// Whether a value of any kind is stored under `key`.
    static bool HasKey(const std::string& key);
    /// Removes the value under `key`, if any.
    static void DeleteKey(const std::string& key);
    /// Removes every value.
    static void DeleteAll();

    // --- persistence ---------------------------------------------------------------------------------
    /// Hands every write since the last save to the writer, which commits them in one transaction; does not
    /// wait for the disk. False (with a logged error) when the store cannot be written, or when a commit
    /// handed over earlier has failed since a save or flush last answered (those writes are in this save).
    static bool Save();
    /// Waits until the writer has committed every save handed over (writes not yet saved stay pending).
    /// False when a commit failed since a save or flush last answered; its writes are pending again.
    static bool Flush();
    /// Opens the store file at `filePath` (created when missing), closing any open one first (its pending
    /// writes are saved and waited for). False when no file can be used: the store then works in memory only. True for a
    /// file opened for reading only (its values are used; `Save` answers false).
    static bool Open(const std::string& filePath);
    /// Saves pending writes, waits for the writer and closes the store file; the next use opens the default
    /// file again.
    static void Close();
    /// Path of the open store file; empty when none is open.
    static std::string FilePath();
    /// Whether there are writes not yet handed over by `Save` (a failed commit's writes count again).
    static bool HasPendingChanges();
    /// Whether saves can reach the file: a store opened for writing (not read-only, not memory only).
    static bool CanSave();
    /// Runs `action` on the main thread in a later frame (the loop's commit slot), once every save handed over
    /// before this call has been committed; a commit is on disk when it lands (the log is synced at each one).
    /// A commit that fails holds the action back until a later save lands those writes. `Close` drops the
    /// actions still waiting: their writes may never have reached the file.
    static void AfterCommit(std::function<void()> action);

    // --- tests ---------------------------------------------------------------------------------------
    /// Calls `hook` on the writer thread right before each commit (a test stops the process there).
    static void SetBeforeCommitHookForTests(std::function<void()> hook);
};

} // namespace Engine
