/*
 * Checks the switchable logger: its stored on/off setting, the prefixes and levels of its forms,
 * how values become text, and its developer file output. The fixture gives each test its own
 * temporary data folder and preference store, reads the switch from that store, and then captures
 * log lines in memory. Tests turn logging on, call a form and compare the captured lines exactly.
 * Where a test needs a clean count, it clears the capture after changing the switch, because the
 * change itself is logged.
 */
#include "framework/utilities/Debug.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace Zandu {
namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;

// Has a ToString member, which the logger uses for its text.
struct Point {
    int x = 1;
    int y = 2;
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

// Has no ToString, just the stream operator below, which the logger must accept as well.
struct Streamed {};
std::ostream& operator<<(std::ostream& os, const Streamed&) { return os << "streamed"; }

// B is 3 rather than 1, so the expected text proves that the numeric value is written and not the
// position.
enum class Mode { A = 0, B = 3 };

struct Saved {
    int32_t level = 4;
    std::string name = "n";
    GULMORA_RECORD(level, name)
};

// Order matters in both directions: the store is opened before the switch is read, the capture
// starts last, and the folder is removed once the store in it is closed.
class DebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/gulmora-debug-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        Engine::Application::SetPersistentDataPath(m_Folder + "/data");
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Folder + "/data/prefs.db"));
        // Reads the switch again from the store just opened; otherwise the value held from an
        // earlier test would remain.
        Debug::Reload();
        Engine::Log::SetStderrEnabled(false);
        m_Capture = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        m_Capture.reset();
        Engine::Log::SetStderrEnabled(true);
        Engine::PlayerPrefs::Close();
        Debug::Reload();
        fs::remove_all(m_Folder);
    }
    // Turns the logger on and forgets what that logged.
    void On() {
        Debug::SetEnabled(true);
        m_Capture->Clear();
    }
    std::vector<Engine::LogLine> Lines() const { return m_Capture->Lines(); }

    std::string m_Folder;
    std::unique_ptr<Engine::LogCapture> m_Capture;
};

TEST_F(DebugTest, SwitchIsReadFromPreferenceAndSurvivesRestart) {
    EXPECT_FALSE(Debug::Enabled());
    Debug::Log("x");
    EXPECT_TRUE(Lines().empty());

    Debug::SetEnabled(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EnabledLog"), 1);
    Debug::Log("x");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(Lines()[0].message, "[H] x");

    // A restart: the store is reopened and the switch read again.
    Engine::PlayerPrefs::Close();
    ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Folder + "/data/prefs.db"));
    Debug::Reload();
    EXPECT_TRUE(Debug::Enabled());

    Debug::SetEnabled(false);
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EnabledLog", -1), 0);
    Engine::PlayerPrefs::SetInt("EnabledLog", 2); // only 1 means on
    Debug::Reload();
    EXPECT_FALSE(Debug::Enabled());
}

// A change stores the value first and then raises the event; setting the current value again does
// neither.
TEST_F(DebugTest, OnlyARealChangeWritesAndRaisesOnEnabled) {
    int raised = 0;
    int storedWhenRaised = -1;
    const int token = Debug::OnEnabled.Add([&] {
        ++raised;
        storedWhenRaised = Engine::PlayerPrefs::GetInt("EnabledLog", -1);
    });
    // The key must still be absent afterwards, which shows that nothing was written.
    Debug::SetEnabled(false); // already off
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("EnabledLog"));
    Debug::SetEnabled(true);
    Debug::SetEnabled(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(storedWhenRaised, 1); // stored before the callback runs
    Debug::OnEnabled.Remove(token);
    Debug::SetEnabled(false);
    EXPECT_EQ(raised, 1);
}

TEST_F(DebugTest, PrefixAndLevelOfEachForm) {
    On();
    // The bool after the message chooses the time prefix, so false gives the plain "[H] ".
    Debug::Log("a", false);
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::LogException(std::runtime_error("d"));
    Debug::LogError("e", true);
    Debug::Log("f", true);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].message, "[H] a");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].message, "[H] b");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].message, "[H] c");
    EXPECT_EQ(lines[3].level, LogLevel::Error);
    EXPECT_EQ(lines[3].message, "[H] d");
    // The time form replaces "[H] ": the local time in the general form, in brackets.
    const std::regex timed(R"(\[\d\d-\d\d-\d{4} \d\d:\d\d:\d\d\] )");
    EXPECT_EQ(lines[4].level, LogLevel::Error);
    // The one-letter message is cut off and the rest must match in full, including the space after
    // the bracket. The letter is checked separately.
    EXPECT_TRUE(std::regex_match(lines[4].message.substr(0, lines[4].message.size() - 1), timed)) << lines[4].message;
    EXPECT_EQ(lines[4].message.back(), 'e');
    EXPECT_TRUE(std::regex_match(lines[5].message.substr(0, lines[5].message.size() - 1), timed)) << lines[5].message;
}

TEST_F(DebugTest, ColourForms) {
    struct Case {
        Engine::Color color;
        const char* hex;
    };
    // Opaque black keeps its colour because alpha counts in the comparison with transparent black.
    // In the last row 0.5 gives 128 = 80 hex, 0.2 gives 51 = 33 hex, 2.0 is held at FF and -1.0 at
    // 00.
    const Case cases[] = {
        {Engine::Color(0, 0, 0, 0), "FFEB04FF"},           // transparent black: default yellow
        {Engine::Color(1e-6f, 0, 0, 0), "FFEB04FF"},       // squares below 1e-10 count as black too
        {Engine::Color(1, 0, 0, 1), "FF0000FF"},
        {Engine::Color(0, 0, 0, 1), "000000FF"},
        {Engine::Color(0.5f, 0.2f, 2.0f, -1.0f), "8033FF00"}, // rounded and clamped
    };
    On();
    for (const Case& c : cases) {
        m_Capture->Clear();
        Debug::Log("x", c.color);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].message, std::string("[H] <color=\"#") + c.hex + "\">x</color>");
        EXPECT_EQ(Debug::ColorToHtml(c.color), c.hex);
    }
    m_Capture->Clear();
    Debug::Log("Title", 42, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Lines().at(0).message, "[H] <b><color=\"#00FF00FF\">Title</color></b> 42");
}

TEST_F(DebugTest, LogNullWritesNullsAsEmpty) {
    On();
    // Typed null pointers take a different path from the literal nullptr, so both a raw and a
    // shared pointer are tried; each leaves an empty place between the commas.
    const char* nothing = nullptr;
    std::shared_ptr<Point> noPoint;
    Debug::LogNull("a", nullptr, "b");
    Debug::LogNull();
    Debug::LogNull(nothing, noPoint, 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, "[H] {a,,b}");
    EXPECT_EQ(lines[1].message, "[H] {}");
    EXPECT_EQ(lines[2].message, "[H] {,,1}");
}

TEST_F(DebugTest, MessagesAreWrittenByTheirTextForm) {
    On();
    const int value = 5;
    const Point point;
    struct Case {
        // Wrapped in a function so that the call runs inside the loop, after the capture has been
        // cleared.
        std::function<void()> log;
        const char* expected;
    };
    // Pointers are followed to their value, and null gives an empty text after the prefix. Small
    // numbers switch to exponent form between 0.0001 and 0.00001, with at least two exponent
    // digits.
    const Case cases[] = {
        {[] { Debug::Log(true); }, "[H] True"},
        {[] { Debug::Log(-3); }, "[H] -3"},
        {[] { Debug::Log(int64_t{1} << 40); }, "[H] 1099511627776"},
        {[] { Debug::Log(1.5f); }, "[H] 1.5"},
        {[] { Debug::Log(0.1f); }, "[H] 0.1"},
        {[] { Debug::Log(1e20f); }, "[H] 1E+20"},
        {[] { Debug::Log(0.0001); }, "[H] 0.0001"},
        {[] { Debug::Log(0.00001); }, "[H] 1E-05"},
        {[] { Debug::Log(123456789.0); }, "[H] 123456789"},
        {[] { Debug::Log(Mode::B); }, "[H] 3"},
        {[] { Debug::Log(std::string("s")); }, "[H] s"},
        {[] { Debug::Log(std::string_view("v")); }, "[H] v"},
        {[&] { Debug::Log(&value); }, "[H] 5"},
        {[&] { Debug::Log(point); }, "[H] (1, 2)"},
        {[] { Debug::Log(Streamed{}); }, "[H] streamed"},
        {[] { Debug::Log(nullptr); }, "[H] "},
        {[] { Debug::Log(static_cast<const char*>(nullptr)); }, "[H] "},
    };
    for (const Case& c : cases) {
        m_Capture->Clear();
        c.log();
        ASSERT_EQ(Lines().size(), 1u) << c.expected;
        EXPECT_EQ(Lines()[0].message, c.expected);
    }
}

TEST_F(DebugTest, SilentFormsWriteNothing) {
    // Assert, LogNewtonJson and LogToFile must stay silent in both states; the forms inside the
    // condition are silent just while the switch is off.
    for (bool enabled : {false, true}) {
        Debug::SetEnabled(enabled);
        m_Capture->Clear();
        Debug::Assert(false, "Data saver cannot be null!");
        Debug::LogNewtonJson(Saved{}, Engine::Color(1, 0, 0, 1));
        Debug::LogToFile("context", "file.txt", true);
        if (!enabled) {
            Debug::LogError("e");
            Debug::LogException(std::runtime_error("x"), true);
            Debug::LogNull("a");
            Debug::Log("t", "m", Engine::Color());
        }
        EXPECT_TRUE(Lines().empty()) << enabled;
    }
    EXPECT_FALSE(fs::exists(m_Folder + "/data/file.txt"));
}

// The switch is never turned on here, so writing files and logging refusals must both work without
// it.
TEST_F(DebugTest, DeveloperFilesStayInsideTheDataFolder) {
    // The text comes first and the name second, and ".txt" is added to the name.
    EXPECT_TRUE(Debug::WriteJsonObject(Saved{}, "dump"));
    EXPECT_TRUE(Debug::WriteFile("first", "note"));
    EXPECT_TRUE(Debug::WriteFile("second", "note")); // replaces
    auto read = [](const fs::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    EXPECT_EQ(read(m_Folder + "/data/dump.txt"), R"({"level":4,"name":"n"})");
    EXPECT_EQ(read(m_Folder + "/data/note.txt"), "second");

    // Refused are parent steps, either kind of slash, absolute paths and the empty name; each must
    // also log an error.
    for (const char* name : {"../escape", "..", "a/b", "/tmp/abs", "a\\b", ""}) {
        m_Capture->Clear();
        EXPECT_FALSE(Debug::WriteFile("x", name)) << name;
        EXPECT_TRUE(m_Capture->Contains(LogLevel::Error, "refused")) << name;
    }
    // "../escape" would have landed here, one level above the data folder.
    EXPECT_FALSE(fs::exists(m_Folder + "/escape.txt"));
}

} // namespace
} // namespace Zandu
