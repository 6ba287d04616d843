/*
 * Checks the mixed helpers of ZUtil: splitting and joining text, smoothing curves, scattering
 * random points, diagnostic reports, loading text resources and deep copies. An encryption key is
 * installed while the program starts, before any test runs, so the resource tests can scramble a
 * text and read it back. Several tests touch state shared by the whole process, namely the random
 * generator, the screen settings and the resource registry. Messages are read through a log
 * capture that has to exist before the call that writes them.
 */
#include "framework/utilities/ZUtil.h"

#include "tests/framework/utilities/LogCapture.h"

#include "framework/utilities/Encryption.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using Engine::Vector2;
using Engine::Vector3;
using Zandu::ZUtil;

namespace {

// The configuration, a floor above, installs the shipped key in the game; the utilities' own tests use a key
// of their own, so the scrambled texts below are really scrambled.
const bool g_testKeyInstalled = (Zandu::Encryption::SetKeySource([] { return std::vector<std::uint8_t>{0x5a, 0x17, 0xc3}; }), true);
// Sample record for the Clone test; its vector would give away a copy that shares storage with the
// source.
struct Inventory {
    std::vector<int32_t> items;
    std::string owner;
    GULMORA_RECORD(items, owner)
};
} // namespace

TEST(ZUtilTexts, SeparateStringAndNum) {
    struct Case {
        const char* in;
        const char* number;
        const char* text;
    };
    // The number is the first run that reads as one, including a sign, a fraction or an exponent.
    // Its text is then removed wherever it occurs, so "x1y1" leaves "xy" and not "xy1".
    const Case cases[] = {
        {"Level12", "12", "Level"}, {"coin-5", "-5", "coin"},       {"a3.5b", "3.5", "ab"},
        {"x1y1", "1", "xy"},        {"boost2e3x", "2e3", "boostx"}, {"none", "", "none"},
    };
    for (const Case& c : cases) {
        // Starting with junk proves that the output is cleared when the text holds no number.
        std::string number = "junk", text;
        ZUtil::SeparateStringAndNum(c.in, number, text);
        EXPECT_EQ(number, c.number) << c.in;
        EXPECT_EQ(text, c.text) << c.in;
    }
}

TEST(ZUtilTexts, ToLowerUnderscore) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A capital gets an underscore in front unless it starts the text or already follows one, so
    // runs of capitals are split letter by letter. After a space or a hyphen, the underscore lands
    // in front of that separator. Multi-byte capitals follow the same rule.
    const Case cases[] = {
        {"HelloWorld", "hello_world"},
        {"Hello_World", "hello_world"},
        {"ABC", "a_b_c"},
        {"PlayerHP", "player_h_p"},
        {"Hello World", "hello_ world"},
        {"my-Key", "my_-key"},
        {"", ""},
        {"\xC3\x89t\xC3\xA9\xC3\x89", "\xC3\xA9t\xC3\xA9_\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZUtil::ToLowerUnderscore(c.in), c.out) << c.in;
}

TEST(ZUtilTexts, WordsLinesSentencesAndJoins) {
    // Leading spaces are skipped and do not count as a word; asking for more words than there are
    // returns them all.
    EXPECT_EQ(ZUtil::GetFirstWords("  the quick  brown fox", 2), "the quick");
    EXPECT_EQ(ZUtil::GetFirstWords("  the quick  brown fox", 0), "");
    EXPECT_EQ(ZUtil::GetFirstWords("one", 5), "one");
    EXPECT_EQ(ZUtil::GetFirstSentence("Hi! You"), "Hi!");
    EXPECT_EQ(ZUtil::GetFirstSentence("No end"), "No end");
    // The carriage return is dropped along with the line feed.
    EXPECT_EQ(ZUtil::GetFirstLine("first\r\nsecond"), "first");
    EXPECT_EQ(ZUtil::GetFirstLine("whole"), "whole");
    // Empty parts are left out together with their separator.
    EXPECT_EQ(ZUtil::JoinString(", ", std::vector<std::string>{"a", "", "b"}), "a, b");
    // Reversal goes by whole characters. Reversing the bytes would break those that take two,
    // three or four bytes in UTF-8.
    for (const auto& [text, reversed] : std::vector<std::pair<std::string, std::string>>{
             {"abc", "cba"}, {"", ""}, {"x", "x"}, {"héllo", "olléh"}, {"a€😀", "😀€a"}}) {
        std::string sb = text;
        ZUtil::Reverse(sb);
        EXPECT_EQ(sb, reversed) << text;
    }
    EXPECT_EQ(ZUtil::GetRandomString(0), "");
    const std::string random = ZUtil::GetRandomString(40);
    EXPECT_EQ(random.size(), 40u);
    // Finding no character outside the set means the text consists of lower-case letters only.
    EXPECT_EQ(random.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(ZUtil::DictToString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "{ (a, 1), (b, 2), }");
    EXPECT_EQ(ZUtil::DictToString(std::map<std::string, int>{}), "{ }");
    // A null C string prints as nothing; building a std::string from it would be undefined.
    EXPECT_EQ(ZUtil::DictToString(std::map<std::string, const char*>{{"a", nullptr}}), "{ (a, ), }");
}

TEST(ZUtilPoints, SmoothCurve) {
    const std::vector<Vector3> one = {{1, 2, 3}};
    const auto repeated = ZUtil::MakeSmoothCurve(one, 3.0f);
    // The number of points is the input count times the smoothness, here 1 * 3, and a single point
    // is simply repeated.
    ASSERT_EQ(repeated.size(), 3u);
    for (const Vector3& p : repeated)
        EXPECT_EQ(p, Vector3(1, 2, 3));
    const std::vector<Vector3> two = {{0, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(ZUtil::MakeSmoothCurve(two, 1.0f), two);
    EXPECT_EQ(ZUtil::MakeSmoothCurve(two, 2.5f).size(), 4u); // 2.5 rounds to the even 2
    // 3.5 lies halfway as well but rounds to the even 4, giving 2 * 4 = 8 points.
    EXPECT_EQ(ZUtil::MakeSmoothCurve(two, 3.5f).size(), 8u);
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    const auto curve = ZUtil::MakeSmoothCurve(three, 1.0f);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve.front(), three.front());
    EXPECT_EQ(curve.back(), three.back());
    // At the middle the weights are 1/4, 1/2 and 1/4, so y = 0.5 * 2 = 1: the curve passes below
    // the middle input point.
    EXPECT_NEAR(curve[1].y, 1.0f, 1e-6f); // the quadratic curve's midpoint
    // An empty input has no point to repeat, so it is refused with an exception.
    EXPECT_THROW(ZUtil::MakeSmoothCurve(std::vector<Vector3>{}, 2.0f), std::invalid_argument);
}

TEST(ZUtilPoints, RandomPositions) {
    Engine::Random::InitState(17);
    const auto spread = ZUtil::GenerateRandomPositions(8, 10.0f, 2.0f);
    ASSERT_EQ(spread.size(), 8u);
    for (std::size_t i = 0; i < spread.size(); ++i) {
        EXPECT_LE(spread[i].magnitude(), 10.0f + 1e-4f);
        // Starting at i + 1 checks each pair once and never compares a point with itself.
        for (std::size_t j = i + 1; j < spread.size(); ++j)
            EXPECT_GE(Vector2::Distance(spread[i], spread[j]), 2.0f);
    }
    EXPECT_TRUE(ZUtil::GenerateRandomPositions(0, 1.0f, 0.1f).empty());
    // A minimum distance beyond the disc's diameter: the first point at once, then unchecked ones.
    Engine::Random::InitState(4);
    const auto crowded = ZUtil::GenerateRandomPositions(5, 1.0f, 3.0f, 3);
    EXPECT_EQ(crowded.size(), 5u);
    // One candidate for the first point, 4 x 4 refused candidates, then 4 fillers: 21 circle draws.
    const Engine::Random::State after = Engine::Random::state();
    // Replays the expected draws from the same seed. Comparing the whole state makes one draw too
    // many or too few fail.
    Engine::Random::InitState(4);
    for (int i = 0; i < 21; ++i)
        Engine::Random::insideUnitCircle();
    EXPECT_EQ(Engine::Random::state(), after);
}

TEST(ZUtilDiagnostics, ReportsAndSafeArea) {
    const std::string report = ZUtil::LogMemoryUsages(false);
    ASSERT_EQ(report.front(), '\n');
    std::size_t lines = 0, prefixed = 0;
    for (std::size_t at = report.find('\n'); at != std::string::npos; at = report.find('\n', at + 1)) {
        ++lines;
        // compare accepts a position equal to the text's length, so a newline at the very end does
        // no harm.
        prefixed += report.compare(at + 1, 3, " - ") == 0 ? 1 : 0;
    }
    EXPECT_EQ(lines, 5u);
    EXPECT_EQ(prefixed, 4u);
    EXPECT_NE(report.find("mb"), std::string::npos);

    LogCapture log;
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 1080, 1920));
    ZUtil::LogScreenSafeArea();
    // The area runs from 100 to 1820 on a height of 1920, so 100 is cut off at both ends. The
    // report below gives half of that, 50 at the top and -50 at the bottom.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 100, 1080, 1720));
    ZUtil::LogScreenSafeArea();
    // Reset before the checks, because the ASSERT below may leave the test early and the setting
    // is shared with other tests.
    Engine::Screen::ResetSafeArea();
    const auto info = log.At(Engine::LogLevel::Info);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_NE(info[0].find("Offset Top: (width:0, height:0)"), std::string::npos) << info[0];
    EXPECT_NE(info[0].find("Offset Bottom: (width:0, height:0)"), std::string::npos) << info[0];
    EXPECT_NE(info[1].find("Offset Top: (width:0, height:50)"), std::string::npos) << info[1];
    EXPECT_NE(info[1].find("Offset Bottom: (width:0, height:-50)"), std::string::npos) << info[1];
}

TEST(ZUtilResources, MissingTextIsLoggedAndEmpty) {
    LogCapture log;
    EXPECT_EQ(ZUtil::LoadResourceTextAsset("no/such/text"), "");
    EXPECT_EQ(ZUtil::LoadTextFile("no/such/text", true), "");
    const auto errors = log.At(Engine::LogLevel::Error);
    // Each of the two loads logs its own error, and stopping here on a wrong count protects the
    // index below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[H] File no/such/text not found");
}

TEST(ZUtilResources, TextsAndScrambledTexts) {
    Engine::Resources::Register("Tests/Plain", [] { return std::make_unique<Engine::TextAsset>("Plain", "hello"); });
    // Encrypted with the test key, so the stored text differs from the plain one and the
    // unscrambled read below has something to prove.
    const std::string scrambled = Zandu::Encryption::Singleton().Encrypt("secret text");
    Engine::Resources::Register("Tests/Scrambled",
                                [scrambled] { return std::make_unique<Engine::TextAsset>("Scrambled", scrambled); });
    EXPECT_EQ(ZUtil::LoadResourceTextAsset("Tests/Plain"), "hello");
    EXPECT_EQ(ZUtil::LoadTextFile("Tests/Scrambled", true), "secret text");
    // Without the flag the stored text comes back untouched.
    EXPECT_EQ(ZUtil::LoadTextFile("Tests/Scrambled", false), scrambled);
    EXPECT_EQ(ZUtil::LoadTextFile("Tests/Scrambled", &Zandu::Encryption::Singleton()), "secret text");
}

TEST(ZUtilCopy, CloneIsDeep) {
    Inventory source{{1, 2, 3}, "me"};
    Inventory copy = ZUtil::Clone(source);
    // Changing the source after the copy shows whether the two share their items.
    source.items.push_back(4);
    EXPECT_EQ(copy.items, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(copy.owner, "me");
    EXPECT_EQ(ZUtil::Clone<Inventory>(nullptr), nullptr);
    // The pointer form takes its copy after the push, so it has four items; for null it returns
    // null.
    EXPECT_EQ(ZUtil::Clone(&source)->items.size(), 4u);
}
