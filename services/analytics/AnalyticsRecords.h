/*
 * Describes analytics events as plain structs that a visitor can walk without knowing their types.
 * The enumeration macros stringize their own member list, so MemberName turns a number back into
 * the text written in the source; being a friend, it is found through the struct that encloses the
 * enumeration. The properties macro generates VisitProperties, which hands a visitor the name and
 * value of the members it lists. Tracker::LogEvent drives that walk and takes the first value as
 * the event's name, so eventName must lead the list. A member left out of the list compiles but is
 * not sent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"

// The analytics event catalogue. Each record is a plain value whose properties, in declaration order, are the
// event's parameters on the wire: the first is always `eventName`, whose one member names the event; every other
// is a text (absent: not sent) or an enumeration whose members are sent by name (`NONE`: not sent).

namespace Analytics {

/// A text property; absent is "null", which is left out of the event.
using Text = std::optional<std::string>;

namespace Detail {
/// The member names of a "NAME, NAME, ..." list, in order, without blanks.
std::vector<std::string> SplitNames(std::string_view list);
/// The name at `index` of `names`, or the index's decimal text for a value outside the list.
std::string NameAt(const std::vector<std::string>& names, int64_t index);
} // namespace Detail

} // namespace Analytics

/// An enumeration of a record, numbered from `NONE` = 0; `MemberName` gives a member's wire name.
#define GULMORA_ANALYTICS_ENUM(Name, ...)                                                                  \
    enum class Name : int32_t { NONE = 0, __VA_ARGS__ };                                                   \
    friend std::string MemberName(Name value) {                                                            \
        static const std::vector<std::string> names = ::Analytics::Detail::SplitNames("NONE," #__VA_ARGS__); \
        return ::Analytics::Detail::NameAt(names, static_cast<int64_t>(value));                            \
    }

/// An enumeration numbered from 0 without `NONE` (event names, user-property names).
#define GULMORA_ANALYTICS_NAMES(Name, ...)                                                          \
    enum class Name : int32_t { __VA_ARGS__ };                                                      \
    friend std::string MemberName(Name value) {                                                     \
        static const std::vector<std::string> names = ::Analytics::Detail::SplitNames(#__VA_ARGS__); \
        return ::Analytics::Detail::NameAt(names, static_cast<int64_t>(value));                     \
    }

// The member's own identifier becomes the parameter's name, so renaming a member in a record also
// renames what the service receives.
#define GULMORA_ANALYTICS_VISIT_PROPERTY(property) visit_(#property, property);

/// The record's properties in declaration order, each as (name, value), for the tracker.
#define GULMORA_ANALYTICS_PROPERTIES(...)                                   \
    template <class Visitor_>                                               \
    void VisitProperties([[maybe_unused]] Visitor_&& visit_) const {        \
        GULMORA_JSON_FOR_EACH(GULMORA_ANALYTICS_VISIT_PROPERTY, __VA_ARGS__) \
    }

namespace Analytics {

// TrackerManager::OnCurrencyChanged fills this record. The amount carries no sign and action_name
// gives the direction: a balance going from 100 to 70 sends "_out" with the value "30". The
// underscore belongs to the wire name, since the macro stringizes the members as written.
struct Feature_HARD_CURRENCY {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, hard_currency)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _in, _out)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _action)
    EVENT_NAME eventName{};
    Text currency;
    ACTION_NAME action_name{};
    Text placement;
    ACTION_TYPE action_type{};
    Text value;
    Text unlock_player;
    Text group_placement;
    GULMORA_ANALYTICS_PROPERTIES(eventName, currency, action_name, placement, action_type, value, unlock_player,
                                 group_placement)
};

// Holds the hard-currency record's members without unlock_player, in another order. Its
// ACTION_NAME and ACTION_TYPE are types of their own, so values of the other record's enumerations
// cannot be assigned here.
struct Feature_SOFT_CURRENCY {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, soft_currency)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _in, _out)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _action)
    EVENT_NAME eventName{};
    Text value;
    Text group_placement;
    Text placement;
    ACTION_NAME action_name{};
    Text currency;
    ACTION_TYPE action_type{};
    GULMORA_ANALYTICS_PROPERTIES(eventName, value, group_placement, placement, action_name, currency, action_type)
};

// Both properties are texts, so a caller formats numbers itself. With neither set the event still
// goes out, under its name and without parameters.
struct Feature_IN_APP_PURCHASE {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, in_app_purchase)
    EVENT_NAME eventName{};
    Text product_id;
    Text event_value_in_usd;
    GULMORA_ANALYTICS_PROPERTIES(eventName, product_id, event_value_in_usd)
};

// One record serves a stage's start and its end; whatever a start does not fill stays absent.
// TrackLoadLevel with index 4 sends level "5" with both action members at "_start".
struct Feature_LEVEL_TRACK {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, level_track)
    GULMORA_ANALYTICS_ENUM(IS_VIEW_ADS, _1, _0)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _revive, _end, _surrender, _start)
    GULMORA_ANALYTICS_ENUM(LOSE_REASON, _timeout, _bomb)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _start, _action, _end)
    GULMORA_ANALYTICS_ENUM(RESULT, _win, _lose)
    GULMORA_ANALYTICS_ENUM(IS_USE_BOOSTER, _1, _0)
    EVENT_NAME eventName{};
    // Three states: _1 is number 1, _0 is number 2, and NONE, the default, is not sent. A bool
    // cast to this type would turn false into NONE, so the value is chosen by name.
    IS_VIEW_ADS is_view_ads{};
    Text mode;
    ACTION_NAME action_name{};
    LOSE_REASON lose_reason{};
    ACTION_TYPE action_type{};
    Text level;
    // Time played: TrackEndLevel subtracts the seconds left from the stage's time, so 180 with 45
    // left gives 135 here and 45 in duration_remain.
    Text duration;
    Text step;
    Text revive_reason;
    RESULT result{};
    Text revive_type;
    IS_USE_BOOSTER is_use_booster{};
    Text duration_remain;
    Text target;
    GULMORA_ANALYTICS_PROPERTIES(eventName, is_view_ads, mode, action_name, lose_reason, action_type, level, duration,
                                 step, revive_reason, result, revive_type, is_use_booster, duration_remain, target)
};

// Has no property but its name, so VisitProperties makes a single call and the event is sent with
// an empty parameter list.
struct Feature_APP_REMOVE {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, app_remove)
    EVENT_NAME eventName{};
    GULMORA_ANALYTICS_PROPERTIES(eventName)
};

// Works like the currency record: OnBoosterChanged puts the direction in action_name and the
// unsigned count in value, so going from 3 to 1 sends "_out" and "2".
struct Feature_BOOSTER_TRACK {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, booster_track)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _in, _out)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _action)
    EVENT_NAME eventName{};
    Text booster_name;
    ACTION_NAME action_name{};
    Text value;
    ACTION_TYPE action_type{};
    Text placement;
    GULMORA_ANALYTICS_PROPERTIES(eventName, booster_name, action_name, value, action_type, placement)
};

struct Feature_SESSION_START {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, session_start)
    EVENT_NAME eventName{};
    GULMORA_ANALYTICS_PROPERTIES(eventName)
};

struct Feature_IAP_TRACK {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, iap_track)
    GULMORA_ANALYTICS_ENUM(PLACEMENT, _home, _shop)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _purchase_error, _purchase_success, _show, _click_button_iap, _click_more, _end)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _action, _end, _start)
    EVENT_NAME eventName{};
    PLACEMENT placement{};
    ACTION_NAME action_name{};
    Text view_from;
    Text type_shop;
    ACTION_TYPE action_type{};
    Text error_message;
    Text product_id;
    Text duration;
    GULMORA_ANALYTICS_PROPERTIES(eventName, placement, action_name, view_from, type_shop, action_type, error_message,
                                 product_id, duration)
};

// Each action enumeration has one member besides NONE but still starts at NONE, so a caller has to
// set action_type and action_name or neither is sent.
struct Feature_UI_TRACK {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, ui_track)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _action)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _click)
    EVENT_NAME eventName{};
    ACTION_TYPE action_type{};
    Text placement;
    Text button_name;
    ACTION_NAME action_name{};
    GULMORA_ANALYTICS_PROPERTIES(eventName, action_type, placement, button_name, action_name)
};

struct Feature_LOADING_SCREEN {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, loading_screen)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _start, _end)
    EVENT_NAME eventName{};
    ACTION_NAME action_name{};
    Text duration;
    GULMORA_ANALYTICS_PROPERTIES(eventName, action_name, duration)
};

struct Feature_AD_TRACK {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, ad_track)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _request, _load, _load_fail, _show, _show_fail, _click)
    GULMORA_ANALYTICS_ENUM(STATUS_INTERNET, _0, _1)
    EVENT_NAME eventName{};
    Text mediation_error_info;
    Text ad_unit_name;
    Text placement;
    Text ad_source;
    ACTION_NAME action_name{};
    // The numbers run against the names: _0 is 1 and _1 is 2, the reverse of IS_VIEW_ADS. A cast
    // from the number 1 would send "_0".
    STATUS_INTERNET status_internet{};
    Text network_error_info;
    Text ad_platform;
    Text ad_format;
    GULMORA_ANALYTICS_PROPERTIES(eventName, mediation_error_info, ad_unit_name, placement, ad_source, action_name,
                                 status_internet, network_error_info, ad_platform, ad_format)
};

struct Feature_LIVE_OPS {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, live_ops)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _start, _action, _end)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _impression, _claim_reward, _close_popup)
    EVENT_NAME eventName{};
    // An ordinary parameter, separate from eventName: the text "live_ops" of eventName becomes the
    // name of the event, while this one travels under event_name.
    Text event_name;
    ACTION_TYPE action_type{};
    ACTION_NAME action_name{};
    Text view_from;
    Text placement;
    Text event_points;
    Text milestone;
    Text result;
    Text task;
    GULMORA_ANALYTICS_PROPERTIES(eventName, event_name, action_type, action_name, view_from, placement, event_points,
                                 milestone, result, task)
};

/// What a player wrote in the feedback form, with the stars of the rating that led there.
struct Feature_FEEDBACK {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, feedback)
    EVENT_NAME eventName{};
    Text rating;
    // A present but empty text is still sent; only an absent one, or the exact word NONE, is left
    // out.
    Text message;
    GULMORA_ANALYTICS_PROPERTIES(eventName, rating, message)
};

struct Feature_PLAYABLE_LEVEL {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, playable_level)
    GULMORA_ANALYTICS_ENUM(USER_RETURN, _true, _false)
    GULMORA_ANALYTICS_ENUM(OBJECT, _level_status, _conversion, _users_engagement)
    GULMORA_ANALYTICS_ENUM(OPERATING_SYSTEM, _android, _ios)
    GULMORA_ANALYTICS_ENUM(ACTION_NAME, _show_screen, _click_conversion, _first_click, _finish, _start, _users_engagement)
    GULMORA_ANALYTICS_ENUM(ACTION_TYPE, _action, _start, _end)
    GULMORA_ANALYTICS_ENUM(RESULT, _win, _lose)
    EVENT_NAME eventName{};
    USER_RETURN user_return{};
    Text screen;
    Text package_name;
    OBJECT object{};
    Text button_name;
    Text playable_ad_id;
    OPERATING_SYSTEM operating_system{};
    ACTION_NAME action_name{};
    // Member numbers are local to each record: _start is 2 in this ACTION_TYPE, 1 in the level
    // record's and 3 in the purchase record's, so values must not be carried over as integers.
    ACTION_TYPE action_type{};
    Text engagment_time;
    Text step;
    RESULT result{};
    GULMORA_ANALYTICS_PROPERTIES(eventName, user_return, screen, package_name, object, button_name, playable_ad_id,
                                 operating_system, action_name, action_type, engagment_time, step, result)
};

struct Feature_UNLOCK_PLAYER {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, unlock_player)
    EVENT_NAME eventName{};
    Text player;
    Text placement;
    GULMORA_ANALYTICS_PROPERTIES(eventName, player, placement)
};

struct Feature_GRAND_PRIX {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, grand_prix)
    EVENT_NAME eventName{};
    GULMORA_ANALYTICS_PROPERTIES(eventName)
};

struct Feature_DAILY_QUEST {
    GULMORA_ANALYTICS_NAMES(EVENT_NAME, daily_quest)
    EVENT_NAME eventName{};
    GULMORA_ANALYTICS_PROPERTIES(eventName)
};

/// The name of a user property.
struct UserPropertyNames {
    // The macro defines MemberName as a friend, which the language allows only inside a class,
    // hence the struct around the enumeration. The alias below saves naming it.
    GULMORA_ANALYTICS_NAMES(USER_PROPERTIES_TYPE, unlock_level, hard_currency_current, soft_currency_current,
                            status_internet, device_ram, device_chip, device_capacity, device_dpi)
};
using USER_PROPERTIES_TYPE = UserPropertyNames::USER_PROPERTIES_TYPE;

/// One user property: its name and its value.
struct USER_PROPERTIES {
    // There is no NONE here: the default is number 0, unlock_level, so a record whose name is not
    // set would write to that property.
    USER_PROPERTIES_TYPE user_properties{};
    // Must be present; Tracker::SetUserProperty otherwise logs an error and sets nothing. An empty
    // text counts as present.
    Text value;
    GULMORA_ANALYTICS_PROPERTIES(user_properties, value)
};

/// Attribution milestone names; nothing sends them.
enum class ML_EVENT_TYPE : int32_t {
    // Declared without the macros, so it has no MemberName; a record property of this type would
    // not compile in Tracker::Keep.
    fs3_force_ad_success_8_s1, fs3_level_up_8_s1, fs3_level_up_11_s1, fs3_force_ad_success_8, fs3_level_up_8,
    fs3_level_up_11, session_1, session_3, session_5, session_7, session_9, session_11, level_complete_1,
    level_complete_2, level_complete_3, level_complete_4, level_complete_5, level_complete_6, level_complete_7,
    level_complete_8, level_complete_9, level_complete_10, fullads_3, fullads_5, fullads_7, fullads_9, fullads_11,
    rewardads_1, rewardads_3, level_complete_12_s1, level_complete_13_s1, level_complete_14_s1, level_complete_16_d0,
    level_complete_17_d0, level_complete_18_d0, fullads_4_d0, fullads_5_d0, fullads_6_d0, rewardads_1_d0,
    rewardads_2_d0,
};

} // namespace Analytics
