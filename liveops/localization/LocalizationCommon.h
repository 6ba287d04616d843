/*
 * Gives each screen text a compile-time number that indexes both the key strings and the loaded
 * texts of one table. The numbers are declared twice, as a scoped enum and as plain integers that
 * fit the int32_t parameters of LocalizationTable without a cast. Both lists have to agree with
 * each other and with the order of the strings passed in Table, since the language itself does not
 * tie the three together.
 */
#pragma once

#include <cstdint>

#include "liveops/localization/LocalizationTableStatics.h"

namespace LiveOps {

/// The screen texts (buttons, titles, messages), one resource per language ("Localizations/LocalizationCommon_<code>").
class LocalizationCommon : public LocalizationTableStatics<LocalizationCommon> {
public:
    /// The key ids.
    enum class ID : int32_t {
        // Same value as GetIndex returns for an unknown key; Get answers it with an empty text.
        NONE = -1,
        Language = 0,
        Language_Vi = 1,
        // A key id is not a language index: "en" has index 0 among the table's language codes,
        // while its key here is 2.
        Language_En = 2,
        Language_Es = 3,
        Language_Pt = 4,
        Language_Ru = 5,
        Language_Jp = 6,
        Language_Ko = 7,
        Language_Th = 8,
        Language_De = 9,
        Language_Tr = 10,
        Language_Id = 11,
        // The language codes have these two the other way round, "fr" at 11 and "it" at 12.
        Language_It = 12,
        Language_Fr = 13,
        Language_Ar = 14,
        Day_X = 15,
        Feedback = 16,
        Feedback_Popup_Msg = 17,
        Daily_Bonus = 18,
        Send = 19,
        Refresh_In_X = 20,
        Collect = 21,
        Your_feedback = 22,
        Rate_Us = 23,
        Settings = 24,
        Level_Chest = 25,
        Star_Chest = 26,
        Congratulation = 27,
        Tap_to_continue = 28,
        Leaderboard = 29,
        World = 30,
        Masters = 31,
        Score = 32,
        Privacy_Policy = 33,
        Terms_and_conditions = 34,
        Version_X = 35,
        // The key string in the table is spelled the same way, and look-ups by string compare
        // exactly.
        Confrim = 36,
        Feedback_Message = 37,
        Thank_You = 38,
        Tap_to_open = 39,
        Day_7_Reward_Msg = 40,
        characters_set = 41,
        Level_Chest_msg = 42,
        Star_Chest_msg = 43,
        Continue = 44,
        Claim = 45,
        // The last of 47 ids, 0 to 46. A new key takes 47 here, among the integers below and at
        // the end of the string list; one inserted earlier would shift the later ids away from the
        // texts in every language's array.
        Buy = 46,
    };

    // --- the key ids as bare integers ------------------------------------------------------------------
    static constexpr int32_t Language = 0;
    // The enumerators are scoped to ID, which is why the same names can be declared again in the
    // class.
    static constexpr int32_t Language_Vi = 1;
    static constexpr int32_t Language_En = 2;
    static constexpr int32_t Language_Es = 3;
    static constexpr int32_t Language_Pt = 4;
    static constexpr int32_t Language_Ru = 5;
    static constexpr int32_t Language_Jp = 6;
    static constexpr int32_t Language_Ko = 7;
    static constexpr int32_t Language_Th = 8;
    static constexpr int32_t Language_De = 9;
    static constexpr int32_t Language_Tr = 10;
    static constexpr int32_t Language_Id = 11;
    static constexpr int32_t Language_It = 12;
    static constexpr int32_t Language_Fr = 13;
    static constexpr int32_t Language_Ar = 14;
    static constexpr int32_t Day_X = 15;
    static constexpr int32_t Feedback = 16;
    static constexpr int32_t Feedback_Popup_Msg = 17;
    static constexpr int32_t Daily_Bonus = 18;
    static constexpr int32_t Send = 19;
    static constexpr int32_t Refresh_In_X = 20;
    static constexpr int32_t Collect = 21;
    static constexpr int32_t Your_feedback = 22;
    static constexpr int32_t Rate_Us = 23;
    static constexpr int32_t Settings = 24;
    static constexpr int32_t Level_Chest = 25;
    static constexpr int32_t Star_Chest = 26;
    static constexpr int32_t Congratulation = 27;
    static constexpr int32_t Tap_to_continue = 28;
    static constexpr int32_t Leaderboard = 29;
    static constexpr int32_t World = 30;
    static constexpr int32_t Masters = 31;
    static constexpr int32_t Score = 32;
    static constexpr int32_t Privacy_Policy = 33;
    static constexpr int32_t Terms_and_conditions = 34;
    static constexpr int32_t Version_X = 35;
    static constexpr int32_t Confrim = 36;
    static constexpr int32_t Feedback_Message = 37;
    static constexpr int32_t Thank_You = 38;
    static constexpr int32_t Tap_to_open = 39;
    static constexpr int32_t Day_7_Reward_Msg = 40;
    static constexpr int32_t characters_set = 41;
    static constexpr int32_t Level_Chest_msg = 42;
    static constexpr int32_t Star_Chest_msg = 43;
    static constexpr int32_t Continue = 44;
    static constexpr int32_t Claim = 45;
    static constexpr int32_t Buy = 46;

    /// The table's state, kept for the run.
    static LocalizationTable& Table();
};

} // namespace LiveOps
