#pragma once

#include <string>

#include "engine/json/Json.h"

namespace Zandu::Service {

/// The getters a remote-configuration source reads its keys through once values are fetched (the cloud
/// wrapper's typed getters). Neither throws: a value that does not fit gives the registered default.
class IRemoteValues {
public:
    virtual ~IRemoteValues() = default;
    /// The key's value as a number; the registered default (with a logged error) when it is not one.
    virtual double GetNumberValue(const std::string& pKey) = 0;
    /// The key's value as text.
    virtual std::string GetStringValue(const std::string& pKey) = 0;
};

/// A source of remote-configuration keys: hands the wrapper its defaults at start-up and reads its keys
/// back once the wrapper has fetched and activated fresh values.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    /// Every key with its default value (an integer, a float or a text), as one JSON object in key order.
    virtual Engine::OrderedJson GetDefaultValues() = 0;
    /// Reads every key through `values`.
    virtual void LoadRemoteValues(IRemoteValues& values) = 0;
};

} // namespace Zandu::Service
