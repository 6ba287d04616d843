/*
 * Numbers the notification texts so that one id finds both the key string and the loaded text in
 * the table. The ids exist as a scoped enum and again as plain integers, and both follow the order
 * of the strings passed in Table. Titles and bodies are separate keys, so a full notification
 * takes two look-ups.
 */
#pragma once

#include <cstdint>

#include "liveops/localization/LocalizationTableStatics.h"

namespace LiveOps {

/// The titles and bodies of the local notifications, one resource per language ("Localizations/LocalizationNotif_<code>").
class LocalizationNotif : public LocalizationTableStatics<LocalizationNotif> {
public:
    /// The key ids.
    enum class ID : int32_t {
        // Lies outside the table, so Get gives an empty text for it.
        NONE = -1,
        notif_title_daily_1 = 0,
        notif_title_daily_2 = 1,
        notif_title_daily_3 = 2,
        notif_title_daily_4 = 3,
        notif_title_daily_5 = 4,
        notif_title_daily_6 = 5,
        notif_title_daily_7 = 6,
        // There are four inactive titles but a single inactive body, so no fixed offset leads from
        // these titles to a body.
        notif_title_for_inactive_1 = 7,
        notif_title_for_inactive_2 = 8,
        notif_title_for_inactive_3 = 9,
        notif_title_for_inactive_4 = 10,
        notif_title_for_event_1 = 11,
        notif_title_for_event_2 = 12,
        notif_title_for_event_3 = 13,
        notif_title_for_event_4 = 14,
        notif_title_for_event_5 = 15,
        notif_title_for_event_6 = 16,
        // A daily body lies 17 above the title of the same number: title 3 is 2 and body 3 is 19.
        notif_body_daily_1 = 17,
        notif_body_daily_2 = 18,
        notif_body_daily_3 = 19,
        notif_body_daily_4 = 20,
        notif_body_daily_5 = 21,
        notif_body_daily_6 = 22,
        notif_body_daily_7 = 23,
        notif_body_for_inactive = 24,
        // An event body lies 14 above its title, not 17, because only one body stands between the
        // daily and event bodies: title 1 is 11 and body 1 is 25.
        notif_body_for_event_1 = 25,
        notif_body_for_event_2 = 26,
        notif_body_for_event_3 = 27,
        notif_body_for_event_4 = 28,
        notif_body_for_event_5 = 29,
        // The last of 31 ids. Further keys belong after it, since an insertion would move the
        // later ids off their texts and change the offsets above.
        notif_body_for_event_6 = 30,
    };

    // --- the key ids as bare integers ------------------------------------------------------------------
    static constexpr int32_t notif_title_daily_1 = 0;
    static constexpr int32_t notif_title_daily_2 = 1;
    static constexpr int32_t notif_title_daily_3 = 2;
    static constexpr int32_t notif_title_daily_4 = 3;
    static constexpr int32_t notif_title_daily_5 = 4;
    static constexpr int32_t notif_title_daily_6 = 5;
    static constexpr int32_t notif_title_daily_7 = 6;
    static constexpr int32_t notif_title_for_inactive_1 = 7;
    static constexpr int32_t notif_title_for_inactive_2 = 8;
    static constexpr int32_t notif_title_for_inactive_3 = 9;
    static constexpr int32_t notif_title_for_inactive_4 = 10;
    static constexpr int32_t notif_title_for_event_1 = 11;
    static constexpr int32_t notif_title_for_event_2 = 12;
    static constexpr int32_t notif_title_for_event_3 = 13;
    static constexpr int32_t notif_title_for_event_4 = 14;
    static constexpr int32_t notif_title_for_event_5 = 15;
    static constexpr int32_t notif_title_for_event_6 = 16;
    static constexpr int32_t notif_body_daily_1 = 17;
    static constexpr int32_t notif_body_daily_2 = 18;
    static constexpr int32_t notif_body_daily_3 = 19;
    static constexpr int32_t notif_body_daily_4 = 20;
    static constexpr int32_t notif_body_daily_5 = 21;
    static constexpr int32_t notif_body_daily_6 = 22;
    static constexpr int32_t notif_body_daily_7 = 23;
    static constexpr int32_t notif_body_for_inactive = 24;
    static constexpr int32_t notif_body_for_event_1 = 25;
    static constexpr int32_t notif_body_for_event_2 = 26;
    static constexpr int32_t notif_body_for_event_3 = 27;
    static constexpr int32_t notif_body_for_event_4 = 28;
    static constexpr int32_t notif_body_for_event_5 = 29;
    // Equal to ID::notif_body_for_event_6; a renumbering has to be made in both lists.
    static constexpr int32_t notif_body_for_event_6 = 30;

    /// The table's state, kept for the run.
    static LocalizationTable& Table();
};

} // namespace LiveOps
