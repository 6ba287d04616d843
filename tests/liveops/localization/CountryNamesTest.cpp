/*
 * Checks the look-up from country code to display name, first against the real country table and
 * then against broken ones written to a scratch folder. The table is shared static state, so the
 * fixture resets it around each test and puts the content path back after a test that moved it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "framework/utilities/ZUtil.h"
#include "liveops/localization/CountryNames.h"
#include "tests/liveops/LiveOpsFixture.h"

namespace {

using LiveOps::CountryNames;

class CountryNamesTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        // Forgets any table an earlier test loaded, so this test's first look-up works from its
        // own content folder.
        CountryNames::Reset();
    }
    void TearDown() override {
        // m_content is empty unless UseTable ran. The path goes back before the reset, so nothing
        // can load from the scratch folder afterwards.
        if (!m_content.empty()) Engine::Application::SetDataPath(m_content);
        CountryNames::Reset();
        LiveOpsFixture::TearDown();
    }
    // Points the content folder at a scratch one holding `table` as the country file.
    void UseTable(const std::string& table) {
        // Remembers the real folder for TearDown. Call it once per test, since a second call would
        // remember the scratch folder instead.
        m_content = Engine::Application::dataPath();
        const std::filesystem::path folder = ::Gulmora::Test::UniqueTempPath("countries");
        std::filesystem::create_directories(folder / "regions");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the path changes.
        std::ofstream(folder / "regions" / "CountryNames.json") << table;
        Engine::Application::SetDataPath(folder.string());
    }
    std::string m_content;
};

TEST_F(CountryNamesTest, NamesByCodeAndRegionForAnythingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"US", "United States"}, {"gb", "United Kingdom"}, {"Vn", "Vietnam"}, {"AX", "Åland Islands"},
        {"", "Region"},          {"ZZ", "Region"},         {"USA", "Region"}, {"U", "Region"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(CountryNames::GetCountryNameByCode(code), name) << code;
    // An unknown or wrongly sized code is an ordinary answer, not a logged error; letter case does
    // not matter either.
    EXPECT_TRUE(errors.empty());
}

TEST_F(CountryNamesTest, EveryCodeTheOpponentsAndLanguagesGiveHasAName) {
    // Opponents draw their country at random; a few thousand draws meet every code of the draw's list.
    for (int i = 0; i < 4000; ++i) {
        const std::string_view code = Zandu::ZUtil::GetRandomCountryCode();
        EXPECT_NE(CountryNames::GetCountryNameByCode(code), CountryNames::UNKNOWN) << code;
    }
    // Walks the enum by number, up to and including Unknown.
    for (int language = 0; language <= static_cast<int>(Engine::SystemLanguage::Unknown); ++language) {
        const std::string_view code = Zandu::ZUtil::GetCountryCode(static_cast<Engine::SystemLanguage>(language));
        EXPECT_NE(CountryNames::GetCountryNameByCode(code), CountryNames::UNKNOWN) << code;
    }
}

TEST_F(CountryNamesTest, ABrokenTableIsLoggedAndAnswersRegion) {
    UseTable("[\"not an object\"]");
    EXPECT_EQ(CountryNames::GetCountryNameByCode("US"), "Region");
    // The text is valid JSON but not an object, so the whole table is refused with a single error.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CountryNamesTest, ABadRowCostsOnlyItsCountry) {
    UseTable(R"({"FR": "France", "XYZ": "Nowhere", "DE": 5})");
    EXPECT_EQ(CountryNames::GetCountryNameByCode("FR"), "France");
    EXPECT_EQ(CountryNames::GetCountryNameByCode("DE"), "Region");
    // Two rows are bad, one for its three-letter code and one for its numeric name, and each adds
    // an error while France stays usable.
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
