// The reader every content and data file goes through.

#include "engine/platform/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "tests/support/TempPath.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Failure = FileReader::Failure;

// Gives each test a folder of its own and collects what is logged at Error level, so a test can
// tell a failure that is only returned from one that is also logged.
class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ::Gulmora::Test::UniqueTempPath("reader");
        fs::create_directories(folder);
        m_log = Log::AddListener([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        // The listener captures this and must be gone before the fixture is destroyed, or a later
        // log message would reach a dead object.
        Log::RemoveListener(m_log);
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(folder, ec);
    }
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of its
    // statement, so the file is complete when the path is returned. A subfolder in the name must
    // already exist.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }

    fs::path folder;
    std::vector<std::string> errors;

private:
    int m_log = 0;
};

TEST_F(FileReaderTest, ReadsARegularFileWholeAndFollowsLinks) {
    // The length is passed because a plain C string would end at the zero byte after 15
    // characters; with that byte and the 6 after it the text has 22.
    const std::string text("line one\r\nzero \0 byte\n", 22);
    const fs::path file = Write("plain.json", text);
    fs::create_symlink(file, folder / "link.json");
    for (const fs::path& path : {file, folder / "link.json"}) {
        // Starts on a wrong value, so the check for None below proves that a successful read sets
        // it.
        Failure failure = Failure::Unreadable;
        auto read = FileReader::ReadText(path, nullptr, &failure);
        ASSERT_TRUE(read) << path;
        EXPECT_EQ(*read, text);
        EXPECT_EQ(failure, Failure::None);
        auto bytes = FileReader::ReadBytes(path);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);
    }
    // An empty file is a success holding an empty string, distinct from the empty optional of a
    // failure.
    auto empty = FileReader::ReadText(Write("empty.json", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileReaderTest, RefusesWhatIsNoRegularFileWithoutBlockingAndNamesIt) {
    // No writer ever opens this FIFO, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    // This device never reports an end, so reading until end of file would not finish.
    fs::create_symlink("/dev/zero", folder / "zero.json");
    fs::create_directories(folder / "folder.json");
    // Links are judged by what they lead to: this one must be reported as a FIFO, just as the link
    // above is reported as a character device.
    fs::create_symlink(folder / "fifo.json", folder / "to-fifo.json");
    struct Case {
        fs::path path;
        const char* kind;
    };
    const Case cases[] = {
        {folder / "fifo.json", "a FIFO"},
        {folder / "to-fifo.json", "a FIFO"},
        {folder / "zero.json", "a character device"},
        {folder / "folder.json", "a folder"},
    };
    for (const Case& c : cases) {
        errors.clear();
        std::string error;
        Failure failure = Failure::None;
        EXPECT_FALSE(FileReader::ReadText(c.path, &error, &failure)) << c.path;
        EXPECT_EQ(failure, Failure::NotRegular) << c.path;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.kind), std::string::npos) << error;
        // Counted before ReadBytes and MapBytes try the same path, so the single entry belongs to
        // ReadText and can be compared with the text the caller got.
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_EQ(errors[0], error);
        EXPECT_FALSE(FileReader::ReadBytes(c.path)) << c.path;
        failure = Failure::None;
        EXPECT_FALSE(FileReader::MapBytes(c.path, nullptr, &failure)) << c.path;
        EXPECT_EQ(failure, Failure::NotRegular) << c.path;
    }
}

TEST_F(FileReaderTest, AMappedFileHoldsTheWholeFileUntilItGoes) {
    // 7 characters, the zero byte and 7 more make the 15 given here.
    const std::string text("mapped \0 bytes\n", 15);
    auto mapped = FileReader::MapBytes(Write("font.bin", text));
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->size(), text.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), text);
    // Moved, the bytes stay where they are and the old holder is empty.
    FileReader::MappedFile kept = std::move(*mapped);
    EXPECT_EQ(mapped->size(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), text);
    auto empty = FileReader::MapBytes(Write("empty.bin", ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
    Failure failure = Failure::None;
    EXPECT_FALSE(FileReader::MapBytes(folder / "absent.bin", nullptr, &failure));
    EXPECT_EQ(failure, Failure::Missing);
    // Ten bytes against a limit of nine: mapping obeys the size limit as reading does.
    EXPECT_FALSE(FileReader::MapBytes(Write("ten.bin", "0123456789"), nullptr, &failure, 9));
    EXPECT_EQ(failure, Failure::TooLarge);
}

TEST_F(FileReaderTest, MissingFileIsReportedToTheCallerOnly) {
    // The second path lacks its parent folder too, which must still count as Missing.
    for (const fs::path& path : {folder / "absent.json", folder / "absent" / "below.json"}) {
        std::string error;
        Failure failure = Failure::None;
        EXPECT_FALSE(FileReader::ReadText(path, &error, &failure));
        EXPECT_EQ(failure, Failure::Missing);
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_TRUE(errors.empty()) << "optional files are probed: a missing one is not an error of the reader";
}

TEST_F(FileReaderTest, AFileLongerThanItsMeasuredSizeIsReadWholeAndHeldToTheLimit) {
    // The kernel's files measure 0 bytes and are read to their end.
    const fs::path mounts = "/proc/self/mounts";
    if (!fs::is_regular_file(mounts)) GTEST_SKIP() << "no process files here";
    std::string expected;
    {
        // The reference copy is read by iterators up to end of file, so it does not depend on the
        // reported size either.
        std::ifstream in(mounts, std::ios::binary);
        expected.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The limit of 1 used below is exceeded only if there are at least two bytes.
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(FileReader::ReadText(mounts), expected);
    Failure failure = Failure::None;
    // A measured size of 0 passes any check made up front, so the limit has to hold on the bytes
    // actually read.
    EXPECT_FALSE(FileReader::ReadText(mounts, nullptr, &failure, 1));
    EXPECT_EQ(failure, Failure::TooLarge);
    // An empty file ends at its first probe.
    EXPECT_EQ(FileReader::ReadText(Write("empty.txt", "")), std::string());
}

TEST_F(FileReaderTest, SizeLimitHoldsAtItsEdge) {
    const fs::path file = Write("ten.bin", "0123456789");
    // The limit is inclusive: ten bytes pass at 10 and are refused at 9.
    EXPECT_TRUE(FileReader::ReadBytes(file, nullptr, nullptr, 10));
    std::string error;
    Failure failure = Failure::None;
    EXPECT_FALSE(FileReader::ReadBytes(file, &error, &failure, 9));
    EXPECT_EQ(failure, Failure::TooLarge);
    EXPECT_NE(error.find("ten.bin"), std::string::npos) << error;
    EXPECT_NE(error.find("limit of 9 bytes"), std::string::npos) << error;
    // One entry in all, so the accepted read above logged nothing.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_GE(FileReader::kMaxFileBytes, std::uintmax_t{16} << 20) << "the default must leave room for real content";
}

TEST_F(FileReaderTest, UnreadableFileIsRefusedAndLogged) {
    const fs::path file = Write("locked.json", "{}");
    fs::permissions(file, fs::perms::none);
    // Root can read the file despite its mode, which would make the test meaningless. Where the
    // read is refused, this probe has already logged an error, so the checks below look at the
    // last entry and not at an exact count.
    if (FileReader::ReadText(file)) GTEST_SKIP() << "running with rights that ignore file permissions";
    Failure failure = Failure::None;
    EXPECT_FALSE(FileReader::ReadText(file, nullptr, &failure));
    EXPECT_EQ(failure, Failure::Unreadable);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("locked.json"), std::string::npos);
}

TEST_F(FileReaderTest, ContentFilesGoThroughTheReader) {
    // The data path is shared by the whole process, so the old value is kept to be put back.
    const std::string before = Application::dataPath();
    fs::create_directories(folder / "settings");
    ASSERT_EQ(::mkfifo((folder / "settings" / "Fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "settings" / "Zero.json");
    Write("settings/Plain.json", "{\"a\":1}");
    Application::SetDataPath(folder.string());
    std::string error;
    EXPECT_FALSE(TextAsset::ReadContentFile("settings/Fifo.json", &error));
    EXPECT_NE(error.find("a FIFO"), std::string::npos) << error;
    EXPECT_FALSE(TextAsset::ReadContentFile("settings/Zero.json", &error));
    EXPECT_NE(error.find("a character device"), std::string::npos) << error;
    EXPECT_FALSE(TextAsset::ReadContentFile("settings/None.json", &error));
    // The message names the path as it was asked for, without the data folder in front.
    EXPECT_EQ(error, "no content file 'settings/None.json'");
    auto plain = TextAsset::ReadContentFile("settings/Plain.json", &error);
    // Restored before the ASSERT, which leaves the test at once on failure and would otherwise
    // pass this folder on to later tests.
    Application::SetDataPath(before);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(*plain, "{\"a\":1}");
}

} // namespace
} // namespace Engine
