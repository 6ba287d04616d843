/*
 * Checks the random display name generators and the lookups from country or language that steer
 * them. All randomness comes from one shared generator, so the tests seed it, run a call and
 * compare either the text or the generator's state afterwards. Both matter: the same seed must
 * give the same names, and a call must use a known number of draws, or values drawn later from the
 * same sequence would shift. Further tests check the shape of names per script and how often an
 * empty country takes each branch.
 */
#include "framework/utilities/ZUtil.h"

#include "engine/core/Random.h"
#include "engine/format/Utf16.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using Zandu::ZUtil;

namespace {

/// Number of shared-generator draws a call makes, found by replaying single draws from the same seed until
/// the state matches again.
template <class F>
int CountDraws(int32_t seed, F&& call) {
    // The seed is set twice: once for the call under test and once for the replay, so both start
    // from the same state.
    Engine::Random::InitState(seed);
    call();
    const Engine::Random::State after = Engine::Random::state();
    Engine::Random::InitState(seed);
    // The state is compared before drawing, so a call that draws nothing gives 0.
    for (int n = 0; n <= 8; ++n) {
        if (Engine::Random::state() == after)
            return n;
        // One float stands for any kind of draw here, which relies on integer draws moving the
        // state by the same single step.
        Engine::Random::value();
    }
    // Reached when no state within 8 draws matches, so -1 fails any comparison with an expected
    // count.
    return -1;
}

} // namespace

TEST(DisplayNames, CharacterSetsByCountry) {
    struct Case {
        const char* code;
        const char* set;
    };
    // Codes match in either letter case. An empty code means English, while an unknown one such as
    // XX falls back to Latin.
    const Case cases[] = {
        {"", "English"},  {"us", "English"},  {"IN", "English"},    {"FR", "Latin"},   {"XX", "Latin"},
        {"th", "Thai"},   {"ru", "Cyrillic"}, {"MN", "Cyrillic"},   {"HK", "Chinese"}, {"JP", "Japanese"},
        {"KR", "Korean"}, {"ly", "Arabic"},   {"VN", "Vietnamese"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZUtil::GetCharacterSet(c.code), c.set) << c.code;
}

TEST(DisplayNames, CountryOfSystemLanguage) {
    struct Case {
        const char* language;
        const char* code;
    };
    // Languages without an entry of their own give US, as Klingon shows, and several languages may
    // share a country, as Basque and Catalan do.
    const Case cases[] = {
        {"Afrikaans", "ZA"},         {"Basque", "ES"},        {"Catalan", "ES"},   {"ChineseTraditional", "TW"},
        {"ChineseSimplified", "CN"}, {"SerboCroatian", "RS"}, {"Hungarian", "US"}, {"English", "US"},
        {"Klingon", "US"},           {"Vietnamese", "VN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZUtil::GetCountryCode(c.language), c.code) << c.language;
    EXPECT_EQ(ZUtil::GetCountryCode(Engine::SystemLanguage::Thai), "TH");
    EXPECT_EQ(ZUtil::GetCountryCode(Engine::SystemLanguage::Unknown), "US");
}

TEST(DisplayNames, SeededRunsRepeatTheSameNames) {
    const char* countries[] = {"", "US", "FR", "RU", "CN", "JP", "KR", "SA", "VN", "TH"};
    auto run = [&] {
        // Seeding inside the lambda makes each run start afresh; otherwise the second run would
        // carry on from where the first one stopped.
        Engine::Random::InitState(2024);
        std::string all;
        for (int round = 0; round < 20; ++round) {
            for (const char* code : countries)
                all += ZUtil::GenerateDisplayName(code) + "|";
            // The separators keep the pieces apart, so a letter moving from one name to the next
            // cannot go unnoticed.
            all += std::string(ZUtil::GetRandomCountryCode()) + "|";
        }
        return all;
    };
    EXPECT_EQ(run(), run());
}

TEST(DisplayNames, DrawCountsAreFixed) {
    for (int32_t seed = 1; seed <= 40; ++seed) {
        // Joined scripts: one float for the Latin branch, then two integer draws (a Latin pick may add two floats).
        const int korean = CountDraws(seed, [] { ZUtil::GenerateDisplayName("KR"); });
        EXPECT_TRUE(korean == 3 || korean == 5) << seed;
        // The spaced scheme: two integer draws, plus two floats only when both parts are longer than three units.
        const int english = CountDraws(seed, [] { ZUtil::GenerateEnglishDisplayName(); });
        EXPECT_TRUE(english == 2 || english == 4) << seed;
        EXPECT_EQ(CountDraws(seed, [] { ZUtil::GenerateThailandDisplayName(); }), 2);
        EXPECT_EQ(CountDraws(seed, [] { ZUtil::GetRandomCountryCode(); }), 1);
        // A pure lookup must leave the shared generator untouched.
        EXPECT_EQ(CountDraws(seed, [] { ZUtil::GetCountryCode("German"); }), 0);
    }
}

TEST(DisplayNames, ShortPartsAreAlwaysSpacedAndKeepTheirCase) {
    for (int32_t seed = 0; seed < 300; ++seed) {
        Engine::Random::InitState(seed);
        const std::string name = ZUtil::GenerateEnglishDisplayName();
        // Seeds again and makes the same name a second time, so the count belongs to the name
        // above.
        const int draws = CountDraws(seed, [] { ZUtil::GenerateEnglishDisplayName(); });
        if (draws == 2) {
            // No float draws: "first second", as written in the tables (capitalised).
            ASSERT_NE(name.find(' '), std::string::npos) << name;
            // The cast matters because isupper is undefined for negative char values.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        }
    }
}

TEST(DisplayNames, ShapesOfNamesPerScript) {
    std::set<std::string> latin;
    for (int32_t seed = 0; seed < 200; ++seed) {
        Engine::Random::InitState(seed);
        // Length is counted in UTF-16 units; size() would count UTF-8 bytes and give a larger
        // number for these scripts.
        EXPECT_EQ(Engine::Utf16::Length(ZUtil::GenerateChineseDisplayName()), 4);
        EXPECT_EQ(Engine::Utf16::Length(ZUtil::GenerateKoreanDisplayName()), 3);
        for (const std::string& name : {ZUtil::GenerateLatinDisplayName(), ZUtil::GenerateEnglishDisplayName(),
                                        ZUtil::GenerateVietnameseDisplayName(), ZUtil::GenerateCyrillicDisplayName(),
                                        ZUtil::GenerateJapaneseDisplayName(), ZUtil::GenerateArabicDisplayName(),
                                        ZUtil::GenerateThailandDisplayName()}) {
            EXPECT_FALSE(name.empty());
            // A missing first or second part would show up as a space at either end.
            EXPECT_NE(name.front(), ' ');
            EXPECT_NE(name.back(), ' ');
        }
        // "FR" takes the Latin generator by either branch; the Latin tables are ASCII.
        const std::string fr = ZUtil::GenerateDisplayName("FR");
        // In UTF-8, a byte of 0x80 or more belongs to a character outside ASCII.
        EXPECT_TRUE(std::all_of(fr.begin(), fr.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << fr;
        latin.insert(fr);
    }
    EXPECT_GT(latin.size(), 50u);
}

TEST(DisplayNames, EmptyCountryMostlyUsesTheEnglishGenerator) {
    // The first float draw decides the branch: below 0.11 the Latin generator, otherwise English.
    int english = 0;
    for (int32_t seed = 0; seed < 400; ++seed) {
        Engine::Random::InitState(seed);
        // Looks ahead at the draw that GenerateDisplayName will use for its choice; the seed is
        // then set again so the call sees that same draw.
        const bool latinBranch = Engine::Random::value() < 0.11f;
        Engine::Random::InitState(seed);
        const std::string name = ZUtil::GenerateDisplayName("");
        Engine::Random::InitState(seed);
        // Uses up the branch draw, so the generator called directly starts from the same state as
        // it does inside GenerateDisplayName.
        Engine::Random::value();
        const std::string expected =
            latinBranch ? ZUtil::GenerateLatinDisplayName() : ZUtil::GenerateEnglishDisplayName();
        EXPECT_EQ(name, expected);
        english += latinBranch ? 0 : 1;
    }
    // About 89 percent of 400, or 356, is expected. The bounds leave room for chance, yet require
    // the Latin branch to occur at least once.
    EXPECT_GT(english, 300);
    EXPECT_LT(english, 400);
}
