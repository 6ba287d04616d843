#include "app/CommandLine.h"
#include "tests/support/TempPath.h"

#include "engine/platform/FileWriter.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace Gulmora::App {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = ParseCommandLine({"--headless", "--frames", "12", "--data-dir", "/tmp/g"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.dataDir, "/tmp/g");
    EXPECT_FALSE(r.options.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_FALSE(ParseCommandLine({}).options.frames.has_value());
    ParseResult play = ParseCommandLine({"--level", "7", "--autoplay"});
    ASSERT_EQ(play.error, "");
    EXPECT_EQ(play.options.level, 7);
    EXPECT_TRUE(play.options.autoplay);
    EXPECT_EQ(ParseCommandLine({}).options.level, 1);
    EXPECT_TRUE(play.options.levelGiven);
    EXPECT_FALSE(ParseCommandLine({}).options.levelGiven); // the save says where to start
    EXPECT_FALSE(ParseCommandLine({}).options.autoplay);
    EXPECT_EQ(ParseCommandLine({"--seed", "-3"}).options.seed, -3);
    EXPECT_EQ(ParseCommandLine({"--seed", "0"}).options.seed, 0);
    EXPECT_FALSE(ParseCommandLine({}).options.seed.has_value());
    ParseResult file = ParseCommandLine({"--level", "maps/Generated_7.json"});
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.options.levelFile, "maps/Generated_7.json");
    EXPECT_TRUE(file.options.levelGiven);
    EXPECT_FALSE(play.options.levelFile.has_value());
}

TEST(CommandLineTest, RefusesBadOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "0"}, "option --frames needs a positive whole number, got '0'"},
        {{"--frames", "3x"}, "option --frames needs a positive whole number, got '3x'"},
        {{"--frames", "-4"}, "option --frames needs a positive whole number, got '-4'"},
        {{"--data-dir", ""}, "option --data-dir needs a folder"},
        {{"--level"}, "option --level needs a value"},
        {{"--level", "0"}, "option --level needs a stage number from 1 or a layout file (.json), got '0'"},
        {{"--level", "two"}, "option --level needs a stage number from 1 or a layout file (.json), got 'two'"},
        {{"--level", ".json"}, "option --level needs a stage number from 1 or a layout file (.json), got '.json'"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "1.5"}, "option --seed needs a whole number, got '1.5'"},
        {{"--seed", "99999999999"}, "option --seed needs a whole number, got '99999999999'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot draws real pixels and cannot run with --headless"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

/// What a run of the binary printed and its exit status.
struct BinaryRun {
    std::string out;  ///< standard output
    std::string err;  ///< standard error
    int status = -1;  ///< exit status; -1 when it did not exit normally
};

/// Runs the binary with `args`; `environment` goes before the command (e.g. "env -u DISPLAY").
BinaryRun RunBinary(const std::string& args, const std::string& environment = "") {
    const auto errFile = ::Gulmora::Test::UniqueTempPath("app-stderr");
    const std::string command =
        environment + " " GULMORA_BINARY_LAUNCHER " " + std::string(GULMORA_BINARY) + " " + args + " 2>" +
        errFile.string();
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return run;
}

/// A data folder of the test's own, removed at the end.
struct TempDataDir {
    std::filesystem::path path = ::Gulmora::Test::UniqueTempPath("app-data");
    TempDataDir() { std::filesystem::remove_all(path); }
    ~TempDataDir() { std::filesystem::remove_all(path); }
    std::string Arg() const { return " --data-dir " + path.string(); }
};

TEST(GulmoraBinaryTest, ExitStatusFollowsTheCommandLine) {
    const TempDataDir data;
    EXPECT_EQ(RunBinary("--headless --frames 5" + data.Arg()).status, 0);
    EXPECT_EQ(RunBinary("--help").status, 0);
    EXPECT_EQ(RunBinary("--bogus").status, 2);
}

TEST(GulmoraBinaryTest, HeadlessAutoplayPlaysTheStageAndPrintsOneJsonLine) {
    const TempDataDir data;
    auto [out, err, status] = RunBinary("--headless --autoplay --level 1" + data.Arg());
    EXPECT_EQ(status, 0) << out;
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind("{\"level\":1,\"result\":\"won\",\"reason\":\"none\",\"stars\":", 0), 0u) << out;
    EXPECT_NE(out.find("\"time\":"), std::string::npos) << out;
    EXPECT_NE(out.find("\"swallowed\":"), std::string::npos) << out;
}

TEST(GulmoraBinaryTest, AGeneratedLayoutPlaysHeadlessAndAnUnreadableOneIsAnError) {
    const TempDataDir data;
    std::filesystem::create_directories(data.path);
    const std::string layout = (data.path / "generated.json").string();
    const std::string tools = (std::filesystem::path(GULMORA_BINARY).parent_path() / "gulmora-tools").string();
    const std::string generate = GULMORA_BINARY_LAUNCHER " " + tools + " generate --seed 5 --out " + layout + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(generate.c_str()), 0);
    const BinaryRun run = RunBinary("--headless --autoplay --seed 2 --level " + layout + data.Arg());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.find("\"result\":\"won\"") != std::string::npos || run.out.find("\"result\":\"lost\"") != std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\"swallowed\":0,"), std::string::npos) << "the autopilot swallows on the generated stage: " << run.out;

    std::ofstream(data.path / "broken.json") << "{\"BlockData\":";
    const BinaryRun broken = RunBinary("--headless --autoplay --level " + (data.path / "broken.json").string() + data.Arg());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("\"result\":\"error\""), std::string::npos) << broken.out;
}

TEST(GulmoraBinaryTest, PlainHeadlessRunSaysWhatItRanAndPrintsNoDeveloperLines) {
    const TempDataDir data;
    const BinaryRun run = RunBinary("--headless --frames 600 --level 2" + data.Arg());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"frames\":600,\"level\":2,\"state\":\"playing\"}\n");
    // The ad ids and the stage loader's check are developer lines, off unless the developer log is on.
    EXPECT_EQ(run.err.find("Project IDs"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("applovin"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("level definition"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Campaign Info"), std::string::npos) << run.err;
    for (const char* bare : {"[info] True\n", "[info] False\n"}) EXPECT_EQ(run.err.find(bare), std::string::npos) << run.err;
}

// The cloud stand-ins start with the game and keep their records in the data folder.
TEST(GulmoraBinaryTest, CloudServicesStartWithTheGame) {
    const TempDataDir data;
    ASSERT_EQ(RunBinary("--headless --frames 30" + data.Arg()).status, 0);
    std::ifstream analytics(data.path / "analytics.jsonl");
    const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("\"event\":\"login\""), std::string::npos) << events;
    // Once the services answer, analytics names the device by the id the game keeps in its data folder.
    std::ifstream idFile(data.path / "device_id");
    std::string id;
    std::getline(idFile, id);
    ASSERT_FALSE(id.empty());
    EXPECT_NE(events.find("\"userId\":\"" + id + "\""), std::string::npos) << events;
    EXPECT_TRUE(std::filesystem::exists(data.path / "remote_config_active.json"));
}

// The game starts through the splash: a run that ends before it has handed over says so. Quitting hands the
// rebuilt notification schedule to the device's service, which keeps it in the data folder.
TEST(GulmoraBinaryTest, StartsThroughTheSplashAndHandsOverTheNotificationsAtQuit) {
    const TempDataDir data;
    const BinaryRun run = RunBinary("--headless --frames 10" + data.Arg());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"frames\":10,\"level\":1,\"state\":\"starting\"}\n");
    std::ifstream schedule(data.path / "notification_schedule.json");
    const std::string kept((std::istreambuf_iterator<char>(schedule)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("\"channel\":\"notifications\""), std::string::npos) << kept;
    EXPECT_TRUE(std::filesystem::exists(data.path / "notifications.bin"));
}

TEST(GulmoraBinaryTest, SameSeedPlaysTheSameStage) {
    std::string lines[2];
    for (std::string& line : lines) {
        const TempDataDir data;
        line = RunBinary("--headless --autoplay --level 2 --seed 7" + data.Arg()).out;
    }
    EXPECT_NE(lines[0].find("\"result\":\"won\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0], lines[1]);
}

TEST(GulmoraBinaryTest, UnusableDataFolderStopsBeforeAnyPlay) {
    const TempDataDir data;
    std::filesystem::create_directories(data.path);
    const std::filesystem::path file = data.path / "file";
    std::ofstream(file) << "not a folder";
    // Paths even root cannot write: a regular file, and a folder below one.
    for (const std::filesystem::path& folder : {file, file / "saves"}) {
        const BinaryRun run = RunBinary("--headless --autoplay --data-dir " + folder.string());
        EXPECT_EQ(run.status, 2) << folder;
        EXPECT_EQ(run.out, "") << folder;
        EXPECT_NE(run.err.find("the data folder " + folder.string() + " cannot keep saves"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("Analytics"), std::string::npos) << "a stage started: " << run.err;
    }
}

TEST(GulmoraBinaryTest, WindowWithoutDisplayStopsWithAMessage) {
    const TempDataDir data;
    const BinaryRun run = RunBinary("--frames 1" + data.Arg(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(GulmoraBinaryTest, WindowOnADisplayWithNoServerStopsWithAMessage) {
    const TempDataDir data;
    const BinaryRun run =
        RunBinary("--frames 1" + data.Arg(), "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("no window could be opened on DISPLAY=\":987\""), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(GulmoraBinaryTest, UnwritableScreenshotStopsBeforeAnyPlay) {
    const TempDataDir data;
    std::filesystem::create_directories(data.path);
    const std::filesystem::path file = data.path / "file";
    std::ofstream(file) << "not a folder";
    for (const std::filesystem::path& png : {file / "shot.png", data.path, data.path / "missing" / "shot.png"}) {
        const BinaryRun run = RunBinary("--screenshot " + png.string() + data.Arg());
        EXPECT_EQ(run.status, 2) << png;
        EXPECT_NE(run.err.find("the screenshot " + png.string() + " cannot be written"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Analytics"), std::string::npos) << "a stage started: " << run.err;
    }
    // A picture already there stays until the new one replaces it.
    EXPECT_EQ(RunBinary("--screenshot " + file.string() + " --frames 1" + data.Arg()).status, 0);
    std::ifstream in(file, std::ios::binary);
    char signature[4] = {};
    in.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 4), "\x89PNG");
}

TEST(GulmoraBinaryTest, AutoplayOutOfFramesBeforeTheStagePrintsItsErrorLine) {
    const TempDataDir data;
    const BinaryRun run = RunBinary("--headless --autoplay --frames 3 --level 4" + data.Arg());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\"level\":4,\"result\":\"error\",\"error\":\"the start-up did not finish within 3 frames\",\"next\":1}\n");
}

// Headless is silent whatever driver the environment names (the game's log switched on to show the driver).
TEST(GulmoraBinaryTest, HeadlessPlaysThroughTheSilentSoundDriver) {
    const TempDataDir data;
    std::filesystem::create_directories(data.path);
    ASSERT_TRUE(Engine::PlayerPrefs::Open((data.path / "prefs.db").string()));
    Engine::PlayerPrefs::SetInt("EnabledLog", 1);
    Engine::PlayerPrefs::Close();
    const BinaryRun run = RunBinary("--headless --frames 600 --level 1" + data.Arg(), "env SDL_AUDIODRIVER=alsa");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Audio: sound through SDL's \"dummy\" driver"), std::string::npos) << run.err;
}

TEST(GulmoraBinaryTest, ScreenshotWithoutDisplayWritesAPngAndExitsCleanly) {
    const TempDataDir data;
    const std::filesystem::path png = data.path / "shot.png";
    // Under the sanitizer build this also checks that the run leaks nothing but the suppressed driver's own.
    const BinaryRun run = RunBinary("--screenshot " + png.string() + data.Arg(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(png, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

/// The integer after `"key":` in a result line, or -1.
int Field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 3);
}

TEST(GulmoraBinaryTest, TheNextStartResumesWhereTheSaveLeftOff) {
    const TempDataDir data;
    const std::string args = "--headless --autoplay" + data.Arg();
    const BinaryRun first = RunBinary(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Field(first.out, "level"), 1) << first.out;
    EXPECT_EQ(Field(first.out, "next"), first.out.find("\"won\"") != std::string::npos ? 2 : 1) << first.out;

    const BinaryRun second = RunBinary(args);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Field(second.out, "level"), Field(first.out, "next")) << second.out;
    const int reached = Field(second.out, "next");
    EXPECT_GE(reached, Field(first.out, "next")) << second.out;

    // A replay of stage 1 keeps the stage reached.
    const BinaryRun replay = RunBinary(args + " --level 1");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(Field(replay.out, "level"), 1) << replay.out;
    EXPECT_EQ(Field(replay.out, "next"), reached) << replay.out;
}

// A save whose stage is damaged plays from stage 1 with the damage logged, instead of failing every start.
TEST(GulmoraBinaryTest, ADamagedSavedStagePlaysFromStageOne) {
    const TempDataDir data;
    ASSERT_EQ(RunBinary("--headless --autoplay" + data.Arg()).status, 0);
    ASSERT_TRUE(Engine::PlayerPrefs::Open((data.path / "prefs.db").string()));
    std::string player = Engine::PlayerPrefs::GetString("PlayerData");
    const std::size_t at = player.find("\"stage\":");
    ASSERT_NE(at, std::string::npos) << player;
    const std::size_t end = player.find_first_of(",}", at);
    player.replace(at, end - at, "\"stage\":-7");
    Engine::PlayerPrefs::SetString("PlayerData", player);
    Engine::PlayerPrefs::Close();

    const BinaryRun run = RunBinary("--headless --frames 60" + data.Arg());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Field(run.out, "level"), 1) << run.out;
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the save's stage -7 is not a stage; playing stage 1"), std::string::npos) << run.err;
}

// The framework's examples open by name, apart from the game's saves; an unknown name lists the others.
TEST(GulmoraBinaryTest, ExamplesOpenByNameInTheirOwnDataFolder) {
    EXPECT_EQ(ParseCommandLine({"--example", "pools"}).options.example, "pools");
    EXPECT_EQ(ParseCommandLine({"--example"}).error, "option --example needs a value");
    const TempDataDir data;
    const BinaryRun unknown = RunBinary("--example bogus --headless" + data.Arg());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown example 'bogus'"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("  panels "), std::string::npos) << "the examples are listed";
    EXPECT_NE(RunBinary("--help").out.find("--example NAME"), std::string::npos);

    const BinaryRun run = RunBinary("--example keyvalue --headless --frames 30" + data.Arg());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"example\":\"keyvalue\",\"frames\":30,\"state\":{\"initialized\":true,\"integerData\":0,"
                       "\"stringData\":\"\",\"tabIndex\":0}}\n");
    EXPECT_TRUE(std::filesystem::exists(data.path / "examples" / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(data.path / "prefs.db")) << "the game's store is not touched";
}

/// The saved progress's stage in the data folder `folder` set to `stage` (the store closed again).
void SetSavedStage(const std::filesystem::path& folder, int stage) {
    ASSERT_TRUE(Engine::PlayerPrefs::Open((folder / "prefs.db").string()));
    std::string player = Engine::PlayerPrefs::GetString("PlayerData");
    const std::size_t at = player.find("\"stage\":");
    ASSERT_NE(at, std::string::npos) << player;
    player.replace(at, player.find_first_of(",}", at) - at, "\"stage\":" + std::to_string(stage));
    Engine::PlayerPrefs::SetString("PlayerData", player);
    Engine::PlayerPrefs::Close();
}

/// The bytes of the file at `path`.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A FIFO at the name of a file the game keeps in its data folder is left alone with a logged error: the run
// neither waits on it for good nor writes through it. One at the store's name stops the game before play.
TEST(GulmoraBinaryTest, AFifoAtADataFileNameIsLeftAloneWithAnError) {
    const TempDataDir data;
    std::filesystem::create_directories(data.path);
    const char* names[] = {"analytics.jsonl", "store.jsonl", "store_ledger.json", "notification_schedule.json",
                           "remote_config_active.json", "device_id", "notifications.bin"};
    for (const char* name : names) ASSERT_EQ(mkfifo((data.path / name).c_str(), 0600), 0) << name;
    const BinaryRun run = RunBinary("--headless --frames 60" + data.Arg(), "timeout 300");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* name : names) {
        EXPECT_TRUE(std::filesystem::is_fifo(data.path / name)) << name;
        EXPECT_NE(run.err.find("/" + std::string(name) + "'"), std::string::npos) << name << "\n" << run.err;
    }
    EXPECT_NE(run.err.find("a FIFO, not a regular file"), std::string::npos) << run.err;

    const TempDataDir store;
    std::filesystem::create_directories(store.path);
    ASSERT_EQ(mkfifo((store.path / "prefs.db").c_str(), 0600), 0);
    const BinaryRun stopped = RunBinary("--headless --autoplay" + store.Arg(), "timeout 300");
    EXPECT_EQ(stopped.status, 2) << stopped.err;
    EXPECT_EQ(stopped.out, "");
    EXPECT_NE(stopped.err.find("prefs.db is a FIFO, not a regular file"), std::string::npos) << stopped.err;
    EXPECT_TRUE(std::filesystem::is_fifo(store.path / "prefs.db"));
}

// One game a data folder: while one holds it, a second start says the folder is in use and exits with 2.
TEST(GulmoraBinaryTest, ASecondGameOnTheSameDataFolderStopsWithStatusTwo) {
    const TempDataDir data;
    std::filesystem::create_directories(data.path);
    std::string why;
    ASSERT_TRUE(Engine::FolderLock::Acquire(data.path, why)) << why;
    const BinaryRun second = RunBinary("--headless --frames 5" + data.Arg());
    Engine::FolderLock::Release();
    EXPECT_EQ(second.status, 2) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("is in use by another game"), std::string::npos) << second.err;
    EXPECT_EQ(RunBinary("--headless --frames 5" + data.Arg()).status, 0) << "free again once the first is gone";
}

// A full disk (no file may grow: writes fail as they do when no block is left). A readable save is played as
// it stands, read only, and the line's next stage is the one the store kept; a disk that takes not even the
// start's check stops the game with status 2 before any play.
TEST(GulmoraBinaryTest, AFullDiskPlaysTheSaveAsItStandsOrStops) {
    const TempDataDir data;
    ASSERT_EQ(RunBinary("--headless --frames 5" + data.Arg()).status, 0);
    SetSavedStage(data.path, 4);
    const std::string saved = Bytes(data.path / "prefs.db");
    // Blocks of 1 KiB: the store file is larger, so it cannot grow, nor can its index be made. The limit holds
    // for every file, so the log goes to the pipe with the line.
    auto full = [](int blocks) {
        return "bash -c 'trap \"\" XFSZ; ulimit -f " + std::to_string(blocks) + "; exec \"$@\" 2>&1' full-disk";
    };
    auto resultLine = [](const std::string& out) {
        const std::size_t at = out.find("{\"level\":");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    const BinaryRun run = RunBinary("--headless --autoplay" + data.Arg(), full(1));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Field(resultLine(run.out), "level"), 5) << run.out;
    EXPECT_EQ(Field(resultLine(run.out), "next"), 5) << run.out;
    EXPECT_NE(run.out.find("cannot be written"), std::string::npos) << run.out;
    EXPECT_EQ(Bytes(data.path / "prefs.db"), saved);

    const BinaryRun stopped = RunBinary("--headless --autoplay" + data.Arg(), full(0));
    EXPECT_EQ(stopped.status, 2) << stopped.out;
    EXPECT_EQ(resultLine(stopped.out), "");
    EXPECT_NE(stopped.out.find("cannot keep saves"), std::string::npos) << stopped.out;
}

} // namespace
} // namespace Gulmora::App
