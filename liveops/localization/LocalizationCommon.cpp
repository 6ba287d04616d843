/*
 * Builds the screen-text table on the first call of Table and hands out that same object
 * afterwards. The strings are the names by which a text can be looked up.
 */
#include "liveops/localization/LocalizationCommon.h"

namespace LiveOps {

LocalizationTable& LocalizationCommon::Table() {
    // Order matters: a string's position is its id in the header and its index in each language's
    // text array. "Day X" stands sixteenth, so its id is 15, the value of Day_X.
    static LocalizationTable table("LocalizationCommon", {
        "Language",
        "Language Vi",
        "Language En",
        "Language Es",
        "Language Pt",
        "Language Ru",
        "Language Jp",
        "Language Ko",
        "Language Th",
        "Language De",
        "Language Tr",
        "Language Id",
        "Language It",
        "Language Fr",
        "Language Ar",
        "Day X",
        "Feedback",
        "Feedback Popup Msg",
        "Daily Bonus",
        "Send",
        "Refresh In X",
        "Collect",
        "Your feedback",
        "Rate Us",
        "Settings",
        "Level Chest",
        "Star Chest",
        "Congratulation",
        "Tap to continue",
        "Leaderboard",
        "World",
        "Masters",
        "Score",
        "Privacy Policy",
        "Terms and conditions",
        "Version X",
        "Confrim",
        "Feedback Message",
        "Thank You",
        "Tap to open",
        "Day 7 Reward Msg",
        "characters_set",
        "Level Chest msg",
        "Star Chest msg",
        "Continue",
        "Claim",
        "Buy",
    });
    return table;
}

} // namespace LiveOps
