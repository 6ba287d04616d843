/*
 * Builds the notification table on the first call of Table and returns that same object from then
 * on. Its strings name the titles first and the bodies after them.
 */
#include "liveops/localization/LocalizationNotif.h"

namespace LiveOps {

LocalizationTable& LocalizationNotif::Table() {
    // The position in this list is the key id and the index into the loaded texts. Seventeen
    // titles come first (7 daily, 4 inactive, 6 event), so "notif_body_daily_1" has the id 17.
    static LocalizationTable table("LocalizationNotif", {
        "notif_title_daily_1",
        "notif_title_daily_2",
        "notif_title_daily_3",
        "notif_title_daily_4",
        "notif_title_daily_5",
        "notif_title_daily_6",
        "notif_title_daily_7",
        "notif_title_for_inactive_1",
        "notif_title_for_inactive_2",
        "notif_title_for_inactive_3",
        "notif_title_for_inactive_4",
        "notif_title_for_event_1",
        "notif_title_for_event_2",
        "notif_title_for_event_3",
        "notif_title_for_event_4",
        "notif_title_for_event_5",
        "notif_title_for_event_6",
        "notif_body_daily_1",
        "notif_body_daily_2",
        "notif_body_daily_3",
        "notif_body_daily_4",
        "notif_body_daily_5",
        "notif_body_daily_6",
        "notif_body_daily_7",
        "notif_body_for_inactive",
        "notif_body_for_event_1",
        "notif_body_for_event_2",
        "notif_body_for_event_3",
        "notif_body_for_event_4",
        "notif_body_for_event_5",
        "notif_body_for_event_6",
    });
    return table;
}

} // namespace LiveOps
