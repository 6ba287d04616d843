#pragma once

#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "services/cloud/ZFirebaseRemote.h"

namespace Quenza::Gulmora {

/// One remotely switchable test value, as the test manager drives it.
class IABTest {
public:
    virtual ~IABTest() = default;
    /// An enabled test starts again from its default.
    virtual void Init() = 0;
    /// An enabled test takes its remote value.
    virtual void Fetch() = 0;
    /// The value goes back to the default.
    virtual void ResetDefaults() = 0;
    /// The default becomes `text` converted to the test's type.
    virtual void ImportDefaultFromString(const std::string& text) = 0;
    /// Whether the test takes remote values.
    virtual bool Enable() const = 0;
};

/// A test value of type T under a remote-configuration key. Its key, flag and default are settings; `Value`
/// holds the default until a fetch brings a usable remote value.
///
/// A key the service holds no value for, or whose text does not convert to T, leaves the default in force
/// (the conversion error is logged), so a reader always gets a whole value, never an empty one.
template <class T>
class ABTest : public IABTest {
public:
    /// The remote-configuration key.
    std::string firebaseKey;
    /// Whether remote values are taken.
    bool enable = false;
    /// The value in force.
    T Value{};
    /// The value without a remote one.
    T DefaultValue{};
    /// Set once a remote value was taken.
    bool fetched = false;

    bool Enable() const override { return enable; }
    void Init() override {
        if (enable) Value = DefaultValue;
    }
    void Fetch() override {
        if (!enable) return;
        // The service serves a key it has no value for as an empty text: that is no remote value.
        if (!Zandu::Service::ZFirebaseRemote::HasValue(firebaseKey)) return;
        if (auto remote = Zandu::Service::ZFirebaseRemote::TryGetGenericValue<T>(firebaseKey)) {
            Value = std::move(*remote);
            fetched = true;
        } else {
            Engine::Log::Error("ABTest '" + firebaseKey + "': the remote value does not fit; the default stays");
        }
    }
    void ResetDefaults() override { Value = DefaultValue; }
    /// `Value` once a remote value was taken, else `DefaultValue`.
    const T& GetGuranteedValue() const { return fetched ? Value : DefaultValue; }
    void ImportDefaultFromString(const std::string& text) override {
        if (auto value = Zandu::Service::ZFirebaseRemote::TryGetReturnValue<T>(text)) DefaultValue = std::move(*value);
    }

    GULMORA_RECORD(firebaseKey, enable, DefaultValue)
};

} // namespace Quenza::Gulmora
