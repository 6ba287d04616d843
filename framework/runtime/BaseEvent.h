#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "framework/utilities/StableHash.h"

namespace Zandu {

/// Marker base of every event record. Records are small value structs that derive from it and name their
/// simple type name once with ZANDU_EVENT:
///
///     struct CurrencyChangedEvent : Zandu::BaseEvent {
///         ZANDU_EVENT(CurrencyChangedEvent)
///         int32_t currency = 0;
///         int32_t preValue = 0;
///         int32_t curValue = 0;
///     };
struct BaseEvent {};

/// Names the enclosing event record: its simple type name (the dispatcher's key) and its own type.
#define ZANDU_EVENT(Name)                                   \
    static constexpr std::string_view EventTypeName = #Name; \
    using EventSelfType = Name;

/// A type usable as an event record: derives from BaseEvent and declares itself with ZANDU_EVENT.
/// A record derived from another record must declare itself again (the inherited declaration names the base).
template <class T>
concept EventRecord = std::derived_from<T, BaseEvent> && requires {
    { T::EventTypeName } -> std::convertible_to<std::string_view>;
    requires std::is_same_v<typename T::EventSelfType, T>;
};

/// The dispatcher's key of an event type: the stable hash of its simple name.
template <EventRecord T>
constexpr int32_t EventKey() noexcept {
    return StableHash::Of(std::string_view(T::EventTypeName));
}

}  // namespace Zandu
