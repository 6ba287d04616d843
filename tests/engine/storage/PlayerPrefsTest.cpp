#include "engine/storage/PlayerPrefs.h"

#include "engine/log/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gulmora-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        Application::SetPersistentDataPath(m_Folder);
        m_File = m_Folder + "/prefs.db";
        ASSERT_TRUE(PlayerPrefs::Open(m_File));
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(m_Folder);
    }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_Folder)) {
            const std::string name = entry.path().filename().string();
            const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.db.corrupt-") && !journal) found.push_back(entry.path());
        }
        return found;
    }

    std::string m_Folder;
    std::string m_File;
};

TEST_F(PlayerPrefsTest, TypedValuesAndDefaults) {
    PlayerPrefs::SetInt("coins", -42);
    PlayerPrefs::SetFloat("speed", 0.1f);
    PlayerPrefs::SetString("name", "Hố đen \"x\"'; DROP TABLE prefs; --");
    PlayerPrefs::SetString("empty", "");

    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed", 7.0f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "d"), "Hố đen \"x\"'; DROP TABLE prefs; --");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");

    // Absent keys and keys of another kind answer the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("speed", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("name", 4), 4);

    // A write of another kind replaces the value.
    PlayerPrefs::SetString("coins", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "many");
}

// A new store is write-ahead logged from its first page: no rollback journal is ever made in the folder,
// and what is saved survives a reopen.
TEST_F(PlayerPrefsTest, ANewStoreIsLoggedAheadFromTheStartWithoutARollbackJournal) {
    PlayerPrefs::Close();
    fs::remove(m_File);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, m_Folder.c_str(), IN_CREATE), 0);
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    PlayerPrefs::SetInt("kept", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Flush());
    std::vector<std::string> made;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) made.emplace_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    close(watch);
    EXPECT_EQ(std::count(made.begin(), made.end(), "prefs.db-journal"), 0);
    EXPECT_EQ(std::count(made.begin(), made.end(), "prefs.db-wal"), 1);
    std::ifstream header(m_File, std::ios::binary);
    char bytes[20] = {};
    header.read(bytes, sizeof bytes);
    EXPECT_EQ(bytes[18], 2) << "read as write-ahead logged";
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
}

// Anything but a regular file at one of the store's names is left alone: the store stays in memory for the
// run, with the reason logged, instead of waiting on a FIFO for good.
TEST_F(PlayerPrefsTest, AFifoAtAStoreNameIsLeftAlone) {
    for (const char* suffix : {"", "-wal"}) {
        SCOPED_TRACE(suffix);
        PlayerPrefs::Close();
        fs::remove(m_File);
        ASSERT_EQ(mkfifo((m_File + suffix).c_str(), 0600), 0);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(m_File));
        PlayerPrefs::SetInt("memory", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("memory"), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is a FIFO, not a regular file"));
        EXPECT_TRUE(fs::is_fifo(m_File + suffix));
        PlayerPrefs::Close();
        fs::remove(m_File + suffix);
    }
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
}

// An action waits for the commits of the saves handed over before it: it runs in the frame after they land,
// never while one is held on the writer, and a close drops it.
TEST_F(PlayerPrefsTest, AfterCommitRunsOnceTheEarlierSavesHaveLanded) {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = true, held = false;
    PlayerPrefs::SetBeforeCommitHookForTests([&] {
        std::unique_lock lock(mutex);
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return !hold; });
    });
    int ran = 0;
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::AfterCommit([&] { ++ran; });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return held; });
    }
    for (int i = 0; i < 5; ++i) PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(ran, 0) << "the commit is held";
    {
        std::lock_guard lock(mutex);
        hold = false;
    }
    changed.notify_all();
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(ran, 1);
    PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(ran, 1) << "once";
    PlayerPrefs::SetBeforeCommitHookForTests(nullptr);

    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::AfterCommit([&] { ++ran; });
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(ran, 1) << "dropped by the close";
    PlayerLoop::Reset(); // the commit slot's hook goes with the loop
}

TEST_F(PlayerPrefsTest, OnlySavedWritesSurviveReopen) {
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::SetFloat("ratio", 1.0f / 3.0f);
    PlayerPrefs::SetString("text", "kept");
    PlayerPrefs::SetInt("deleted", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::SetInt("saved", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 1.0f / 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));

    // Nothing reaches the file before Save: another connection sees the last committed state only.
    PlayerPrefs::SetInt("saved", 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'saved'", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 3);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, DeleteAllThenWritesInOneSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("b", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 5);
}

TEST_F(PlayerPrefsTest, OpensLazilyInTheDataFolder) {
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("lazy", 11); // first use opens <data folder>/prefs.db
    EXPECT_EQ(PlayerPrefs::FilePath(), m_File);
    PlayerPrefs::Close(); // saves pending writes
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_EQ(PlayerPrefs::GetInt("lazy"), 11);
}

// A child process writes and saves in a loop and is killed with SIGKILL at an arbitrary moment;
// the file must then hold exactly the state of one completed save, no older than the last one flushed.
// Each round resumes from that state.
TEST_F(PlayerPrefsTest, KilledWriterLeavesLastCommittedState) {
    PlayerPrefs::Close();
    int32_t counter = 0;
    for (int round = 0; round < 4; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Log::SetStderrEnabled(false);
            if (!PlayerPrefs::Open(m_File)) _exit(2);
            for (int32_t i = PlayerPrefs::GetInt("counter") + 1;; ++i) {
                PlayerPrefs::SetInt("counter", i);
                for (int k = 0; k < 20; ++k) PlayerPrefs::SetString("slot" + std::to_string(k), std::string(200, 'a' + k) + std::to_string(i));
                PlayerPrefs::SetInt("check", -i);
                if (!PlayerPrefs::Save()) _exit(3);
                // Saves are handed to the writer thread; every third one waits for it and is reported, so
                // a kill also lands with commits queued or in flight behind the child's back.
                if (i % 3 != 0) continue;
                if (!PlayerPrefs::Flush()) _exit(3);
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(pipeFds[1]);
        int32_t lastReported = 0;
        const int saves = 3 + round * 11;
        for (int n = 0; n < saves; ++n)
            ASSERT_EQ(read(pipeFds[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
        kill(child, SIGKILL); // the child is somewhere inside its next write-and-save
        int status = 0;
        waitpid(child, &status, 0);
        // The child may have run ahead of the reads before the kill: the last save it reported is the last
        // one still in the pipe (its write end closed with the child, so the reads end).
        for (int32_t reported = 0; read(pipeFds[0], &reported, sizeof reported) == sizeof reported;) lastReported = reported;
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(PlayerPrefs::Open(m_File));
        counter = PlayerPrefs::GetInt("counter");
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 3);
        EXPECT_EQ(PlayerPrefs::GetInt("check"), -counter);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(PlayerPrefs::GetString("slot" + std::to_string(k)), std::string(200, 'a' + k) + std::to_string(counter));
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PlayerPrefsTest, NormalExitCommitsPendingWrites) {
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!PlayerPrefs::Open(m_File)) _exit(2);
        PlayerPrefs::SetString("quit", "committed at exit");
        std::exit(0); // no Save: the exit commits
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_EQ(PlayerPrefs::GetString("quit"), "committed at exit");
}

TEST_F(PlayerPrefsTest, WritersOnSeveralThreadsWhileSaving) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
        });
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(PlayerPrefs::Save());
    for (auto& writer : writers) writer.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 100; ++i) ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "." + std::to_string(i), -1), i);
}

struct CorruptCase {
    const char* name;
    std::string content;
};

// Prints the case by its name: the default dump of its bytes holds addresses, and test names must not change.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsCorruptTest, UnreadableFileIsMovedAsideAndStoreStartsFresh) {
    PlayerPrefs::SetInt("old", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    std::string content = GetParam().content;
    if (content.empty()) { // a real store with its pages overwritten after the header
        std::ifstream in(m_File, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        content = bytes.str();
        for (size_t i = 100; i < content.size(); ++i) content[i] = static_cast<char>(0xA5);
    }
    fs::remove(m_File + "-wal");
    fs::remove(m_File + "-shm");
    std::ofstream(m_File, std::ios::binary | std::ios::trunc) << content;

    LogCapture capture;
    Log::SetStderrEnabled(false);
    const bool opened = PlayerPrefs::Open(m_File);
    Log::SetStderrEnabled(true);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved to"));
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));

    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    std::ifstream aside(moved[0], std::ios::binary);
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), content); // the broken file is kept as it was, for inspection

    PlayerPrefs::SetInt("fresh", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsCorruptTest,
                         ::testing::Values(CorruptCase{"Text", std::string(5000, 'x')},
                                           CorruptCase{"DatabaseHeaderOnly", std::string("SQLite format 3\0", 16) + std::string(3000, '\x7f')},
                                           CorruptCase{"OverwrittenPages", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, ForeignTableIsTreatedAsUnreadable) {
    PlayerPrefs::Close();
    fs::remove(m_File);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_File.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture capture;
    Log::SetStderrEnabled(false);
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved to"));
    PlayerPrefs::SetInt("k", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

// A folder that cannot be made or examined must not throw out of a preference call, on an explicit open
// or on the first use of the data folder. A symlink loop and an over-long name stop root too.
struct FolderCase {
    const char* name;
    std::string (*make)(const std::string& root); // makes the case under `root`; answers the data folder
};

class PlayerPrefsFolderTest : public PlayerPrefsTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PlayerPrefsFolderTest, UnusableFolderKeepsValuesInMemory) {
    PlayerPrefs::Close();
    const std::string folder = GetParam().make(m_Folder);
    for (const bool lazily : {false, true}) {
        SCOPED_TRACE(lazily ? "first use" : "Open");
        LogCapture capture;
        Log::SetStderrEnabled(false);
        if (lazily) {
            Application::SetPersistentDataPath(folder);
            PlayerPrefs::Close();
        } else {
            EXPECT_FALSE(PlayerPrefs::Open(folder + "/prefs.db"));
        }
        PlayerPrefs::SetInt("k", 3);
        EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
        EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Save());
        Log::SetStderrEnabled(true);
        int said = 0;
        for (const std::string& line : capture.Messages(LogLevel::Error))
            said += line.starts_with("PlayerPrefs:") && line.find("memory only") != std::string::npos;
        EXPECT_EQ(said, 1);
        EXPECT_EQ(PlayerPrefs::FilePath(), "");
        PlayerPrefs::Close();
    }
    Application::SetPersistentDataPath(m_Folder);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlayerPrefsFolderTest,
    ::testing::Values(FolderCase{"FileInPlace",
                                 [](const std::string& root) {
                                     std::ofstream(root + "/file") << "not a folder";
                                     return root + "/file";
                                 }},
                      FolderCase{"SymlinkLoop",
                                 [](const std::string& root) {
                                     fs::create_directory_symlink(root + "/b", root + "/a");
                                     fs::create_directory_symlink(root + "/a", root + "/b");
                                     return root + "/a/data";
                                 }},
                      FolderCase{"NameTooLong", [](const std::string& root) { return root + "/" + std::string(300, 'n'); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for the default SQLite file system and refuses writing as a read-only file or folder does.
// Tests run as root, whom file modes do not stop, so the refusal is made here: for `File`, the store file
// opens read-only, as SQLite's own file layer does when the system refuses it for writing; for `Folder`,
// no new file can be made or removed and no shared-memory index can be set up, as in a folder without
// write permission. For `Writes`, files open as usual, but while the disk is `Full` every write fails as
// on a full disk, and while it is held every write waits (`Held` counts the writes waiting).
class RefusingVfs {
public:
    enum class Refuse { File, Folder, Writes };

    static void SetFull(bool full) {
        std::lock_guard lock(s_DiskMutex);
        s_Full = full;
    }
    static void SetHeld(bool held) {
        std::lock_guard lock(s_DiskMutex);
        s_Held = held;
        s_DiskChanged.notify_all();
    }
    // Waits until a write is waiting on the held disk.
    static void WaitForHeldWrite() {
        std::unique_lock lock(s_DiskMutex);
        s_DiskChanged.wait(lock, [] { return s_Waiting > 0; });
    }

    explicit RefusingVfs(Refuse refuse) {
        s_Refuse = refuse;
        s_Base = sqlite3_vfs_find(nullptr);
        s_Vfs = *s_Base; // the base's own calls keep its data; only the file calls are ours
        s_Vfs.pNext = nullptr;
        s_Vfs.zName = "gulmora-read-only";
        s_Vfs.szOsFile = static_cast<int>(sizeof(File)) + s_Base->szOsFile;
        s_Vfs.xOpen = &Open;
        s_Vfs.xDelete = &Delete;
        sqlite3_vfs_register(&s_Vfs, 1);
    }
    ~RefusingVfs() { sqlite3_vfs_unregister(&s_Vfs); }
    RefusingVfs(const RefusingVfs&) = delete;
    RefusingVfs& operator=(const RefusingVfs&) = delete;

private:
    // Our file wraps the base's, which sits right behind it in the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    template <class Function> struct Forward;
    template <class R, class... A> struct Forward<R (*)(sqlite3_file*, A...)> {
        template <R (*sqlite3_io_methods::*Method)(sqlite3_file*, A...)>
        static R Call(sqlite3_file* file, A... args) {
            sqlite3_file* real = Real(file);
            return (real->pMethods->*Method)(real, args...);
        }
    };

    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
        if (s_Refuse == Refuse::Folder) return SQLITE_READONLY_CANTINIT;
        return Forward<decltype(sqlite3_io_methods::xShmMap)>::Call<&sqlite3_io_methods::xShmMap>(file, region, size, extend, memory);
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (s_Refuse == Refuse::Writes) {
            std::unique_lock lock(s_DiskMutex);
            ++s_Waiting;
            s_DiskChanged.notify_all();
            s_DiskChanged.wait(lock, [] { return !s_Held; });
            --s_Waiting;
            if (s_Full) return SQLITE_FULL;
        }
        return Forward<decltype(sqlite3_io_methods::xWrite)>::Call<&sqlite3_io_methods::xWrite>(file, data, amount, offset);
    }

    static const sqlite3_io_methods* Methods() {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            m.iVersion = 3;
#define GULMORA_FORWARD(name) m.name = &Forward<decltype(m.name)>::Call<&sqlite3_io_methods::name>
            GULMORA_FORWARD(xClose);
            GULMORA_FORWARD(xRead);
            GULMORA_FORWARD(xWrite);
            GULMORA_FORWARD(xTruncate);
            GULMORA_FORWARD(xSync);
            GULMORA_FORWARD(xFileSize);
            GULMORA_FORWARD(xLock);
            GULMORA_FORWARD(xUnlock);
            GULMORA_FORWARD(xCheckReservedLock);
            GULMORA_FORWARD(xFileControl);
            GULMORA_FORWARD(xSectorSize);
            GULMORA_FORWARD(xDeviceCharacteristics);
            GULMORA_FORWARD(xShmLock);
            GULMORA_FORWARD(xShmBarrier);
            GULMORA_FORWARD(xShmUnmap);
            GULMORA_FORWARD(xFetch);
            GULMORA_FORWARD(xUnfetch);
#undef GULMORA_FORWARD
            m.xShmMap = &ShmMap;
            m.xWrite = &Write;
            return m;
        }();
        return &methods;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* wrapper = reinterpret_cast<File*>(file);
        wrapper->base.pMethods = nullptr;
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        if (s_Refuse == Refuse::Folder && (flags & SQLITE_OPEN_CREATE) && name && !fs::exists(name)) return SQLITE_CANTOPEN;
        if (s_Refuse == Refuse::File && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int code = s_Base->xOpen(s_Base, name, wrapper->real, flags, outFlags);
        if (code == SQLITE_OK) wrapper->base.pMethods = Methods();
        return code;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
        if (s_Refuse == Refuse::Folder) return SQLITE_IOERR_DELETE;
        return s_Base->xDelete(s_Base, name, syncDirectory);
    }

    static inline Refuse s_Refuse = Refuse::File;
    static inline std::mutex s_DiskMutex;
    static inline std::condition_variable s_DiskChanged;
    static inline bool s_Full = false;
    static inline bool s_Held = false;
    static inline int s_Waiting = 0;
    static inline sqlite3_vfs* s_Base = nullptr;
    static inline sqlite3_vfs s_Vfs{};
};

struct ReadOnlyCase {
    const char* name;
    RefusingVfs::Refuse refuse;
    const char* journalMode; // the journal mode the store was left in
};

class PlayerPrefsReadOnlyTest : public PlayerPrefsTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PlayerPrefsReadOnlyTest, StoreThatCannotBeWrittenIsReadAndKept) {
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetString("profile", "saved progress");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_File.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + GetParam().journalMode).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    {
        RefusingVfs refusing(GetParam().refuse);
        LogCapture capture;
        Log::SetStderrEnabled(false);
        EXPECT_TRUE(PlayerPrefs::Open(m_File));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
        EXPECT_EQ(PlayerPrefs::GetString("profile"), "saved progress");
        EXPECT_EQ(PlayerPrefs::FilePath(), m_File);
        PlayerPrefs::SetInt("level", 13);
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 13); // the change lives on in memory
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
        PlayerPrefs::Close();
        Log::SetStderrEnabled(true);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "changes cannot be saved"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "moved to"));
    }

    EXPECT_TRUE(MovedAside().empty());
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("profile"), "saved progress");
}

INSTANTIATE_TEST_SUITE_P(Refusals, PlayerPrefsReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", RefusingVfs::Refuse::File, "WAL"},
                                           ReadOnlyCase{"ReadOnlyFileOlderJournal", RefusingVfs::Refuse::File, "DELETE"},
                                           ReadOnlyCase{"ReadOnlyFolder", RefusingVfs::Refuse::Folder, "WAL"},
                                           ReadOnlyCase{"ReadOnlyFolderOlderJournal", RefusingVfs::Refuse::Folder, "DELETE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The value under `key` in the file itself, read through a connection of its own; empty when absent.
std::string StoredValue(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Saves hand their writes over and return; the writer lands them in the order they were made, a clearing
// included, and a flush waits for all of them.
TEST_F(PlayerPrefsTest, SavesLandInTheirOrderOnceFlushed) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::DeleteKey("b");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2); // reads see the newest value before it lands
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("c", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Flush());

    EXPECT_EQ(StoredValue(m_File, "a"), "");
    EXPECT_EQ(StoredValue(m_File, "b"), "");
    EXPECT_EQ(StoredValue(m_File, "c"), "5");
    EXPECT_EQ(StoredValue(m_File, "d"), "4");
    PlayerPrefs::SetInt("e", 6); // pending: a flush does not save it
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(StoredValue(m_File, "e"), "");
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
}

// A commit that fails on the writer (a full disk) is answered false by the next flush or save, logged, and
// kept pending under every newer write, a save handed over while it ran included; the next save lands all
// of it in order.
TEST_F(PlayerPrefsTest, FailedCommitIsReportedAndRetriedUnderNewerWrites) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    {
        RefusingVfs disk(RefusingVfs::Refuse::Writes);
        ASSERT_TRUE(PlayerPrefs::Open(m_File));
        LogCapture capture;
        Log::SetStderrEnabled(false);

        // A plain failure: the flush says so, the writes stay pending and readable, the next save lands them.
        RefusingVfs::SetFull(true);
        PlayerPrefs::SetInt("kept", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Flush());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot save to"));
        EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
        EXPECT_EQ(StoredValue(m_File, "kept"), "1");
        EXPECT_TRUE(PlayerPrefs::Flush()) << "a failure is answered once";
        RefusingVfs::SetFull(false);
        ASSERT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_EQ(StoredValue(m_File, "kept"), "2");

        // A failure while newer saves wait: the failed writes go under them, and the next save answers it.
        RefusingVfs::SetFull(true);
        RefusingVfs::SetHeld(true);
        PlayerPrefs::SetInt("x", 1);
        PlayerPrefs::SetInt("y", 1);
        PlayerPrefs::DeleteKey("kept");
        ASSERT_TRUE(PlayerPrefs::Save());
        RefusingVfs::WaitForHeldWrite(); // the writer is inside that commit
        PlayerPrefs::SetInt("y", 2);
        PlayerPrefs::SetInt("z", 2);
        ASSERT_TRUE(PlayerPrefs::Save()); // handed over while the first commit runs
        PlayerPrefs::SetInt("z", 3);      // not saved yet
        RefusingVfs::SetHeld(false);
        EXPECT_FALSE(PlayerPrefs::Flush());
        EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
        RefusingVfs::SetFull(false);
        EXPECT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(PlayerPrefs::Flush());
        Log::SetStderrEnabled(true);
        PlayerPrefs::Close();
    }
    EXPECT_EQ(StoredValue(m_File, "x"), "1");
    EXPECT_EQ(StoredValue(m_File, "y"), "2");
    EXPECT_EQ(StoredValue(m_File, "z"), "3");
    EXPECT_EQ(StoredValue(m_File, "kept"), "");
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
}

// The same failure seen first by a save: it answers false and carries the failed writes with its own.
TEST_F(PlayerPrefsTest, SaveAfterAFailedCommitAnswersFalseAndCarriesItsWrites) {
    PlayerPrefs::Close();
    {
        RefusingVfs disk(RefusingVfs::Refuse::Writes);
        ASSERT_TRUE(PlayerPrefs::Open(m_File));
        Log::SetStderrEnabled(false);
        RefusingVfs::SetFull(true);
        PlayerPrefs::SetInt("first", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Nothing else is pending, so the failed writes coming back show that the commit has ended.
        while (!PlayerPrefs::HasPendingChanges()) std::this_thread::yield();
        RefusingVfs::SetFull(false);
        PlayerPrefs::SetInt("second", 2);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::Flush()) << "the failure was answered by the save";
        Log::SetStderrEnabled(true);
        PlayerPrefs::Close();
    }
    EXPECT_EQ(StoredValue(m_File, "first"), "1");
    EXPECT_EQ(StoredValue(m_File, "second"), "2");
    ASSERT_TRUE(PlayerPrefs::Open(m_File));
}

} // namespace
} // namespace Engine
