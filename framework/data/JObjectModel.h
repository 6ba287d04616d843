#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "framework/data/JObjectData.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/StableHash.h"

namespace Zandu::Data::JObject {

/// The lifecycle hooks the save manager drives through a collection. Timestamps are UTC unix seconds.
class IJObjectHandler {
public:
    virtual ~IJObjectHandler() = default;
    /// The app paused (`pause`) or resumed; `offlineSeconds` is the time away (0 when pausing).
    virtual void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) = 0;
    /// The collection has been loaded (or imported); `offlineSeconds` since the last activity.
    virtual void OnPostLoad(int utcNowTimestamp, int offlineSeconds) = 0;
    /// Every frame, with the scaled frame time in seconds.
    virtual void OnUpdate(float deltaTime) = 0;
    /// Just before a save.
    virtual void OnPreSave(int utcNowTimestamp) = 0;
    /// Writes the record (models) or refuses (handlers).
    virtual void Save() = 0;
};

/// A hook set that owns one record.
class IJObjectModel : public IJObjectHandler {
public:
    /// The model's record.
    virtual JObjectData* Data() const = 0;
};

/// Thrown by a handler's `Save`: handlers own no record.
class NotImplementedException : public std::logic_error {
public:
    /// The exception with `message`.
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

namespace detail {
/// Raises `e` after `pDeBounce` unscaled seconds on the global timer object; a newer call of the same event
/// type name replaces the pending one.
template <EventRecord TEvent>
void DispatchDebounced(const TEvent& e, float pDeBounce) {
    if (pDeBounce <= 0.0f) {
        EventDispatcher::Raise(e);
        return;
    }
    auto countdown = std::make_shared<CountdownEvent>(StableHash::Of(std::string_view(TEvent::EventTypeName)));
    countdown->waitTime = pDeBounce;
    countdown->unscaledTime = true;
    countdown->onTimeOut = [e](float) { EventDispatcher::Raise(e); };
    TimerEventsGlobal::Instance()->WaitForSeconds(countdown);
}
} // namespace detail

/// A save model: a settings asset that owns one save record of type T and carries the logic over it.
/// The collection's factory sets `data` (and `key`) and then calls `Init`.
template <class T>
class JObjectModel : public Engine::ScriptableObject, public IJObjectModel {
public:
    /// The record's preference key; empty means the record type's name.
    std::string key;
    /// The record, set by the collection's factory.
    std::shared_ptr<T> data;

    /// The record.
    JObjectData* Data() const override { return data.get(); }
    /// Writes the record in full form (no flush).
    void Save() override {
        if (data) data->Save(false);
    }
    /// Called once, right after the record has been created or loaded.
    virtual void Init() {}
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override {}
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override {}
    void OnUpdate(float deltaTime) override {}
    void OnPreSave(int utcNowTimestamp) override {}

protected:
    /// Raises `e` at once, or `pDeBounce` unscaled seconds later (folded by event type name).
    template <EventRecord TEvent>
    void DispatchEvent(const TEvent& e, float pDeBounce = 0.0f) const {
        detail::DispatchDebounced(e, pDeBounce);
    }
};

/// A first-generation logic object bound to a record collection of type TCollection.
template <class TCollection>
class JObjectHandler : public IJObjectHandler {
public:
    /// The collection this handler belongs to.
    TCollection* dataCollection = nullptr;

    /// Handlers own no record: always throws NotImplementedException.
    void Save() override {
        throw NotImplementedException("This method should not be called. Save functionality is not implemented.");
    }
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override {}
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override {}
    void OnUpdate(float deltaTime) override {}
    void OnPreSave(int utcNowTimestamp) override {}

protected:
    /// Raises `e` at once, or `pDeBounce` unscaled seconds later (folded by event type name).
    template <EventRecord TEvent>
    void DispatchEvent(const TEvent& e, float pDeBounce = 0.0f) const {
        detail::DispatchDebounced(e, pDeBounce);
    }
};

} // namespace Zandu::Data::JObject
