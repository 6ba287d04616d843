#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace Quenza::Gulmora {

/// A design record that writes itself as JSON by field name and reads such JSON back over its fields.
class ISerializable {
public:
    virtual ~ISerializable() = default;
    /// The fields as JSON.
    virtual std::string Serialize() const = 0;
    /// Overwrites the fields from `data`; text that is not such JSON changes nothing (logged) and answers false.
    virtual bool Deserialize(const std::string& data) = 0;
};

/// The hole's eating settings kept beside it for design.
class PlayerConfig : public Engine::ScriptableObject, public ISerializable {
public:
    float eatSFXDelay = 0.0f;
    float eatComboTime = 0.0f;
    std::vector<int> expToNextLevel;
    GULMORA_RECORD(eatSFXDelay, eatComboTime, expToNextLevel)

    std::string Serialize() const override;
    bool Deserialize(const std::string& data) override;
};

/// One level of the hole's growth, kept for design; changes are announced through `onConfigDataChange`.
class PlayerLevelConfig : public Engine::ScriptableObject, public ISerializable {
public:
    int expToNextLevel = 0;
    float maxSpeed = 0.0f;
    float cameraDistance = 0.0f;
    float playerScale = 0.0f;
    float farClipPlane = 0.0f;
    std::function<void()> onConfigDataChange;
    GULMORA_RECORD(expToNextLevel, maxSpeed, cameraDistance, playerScale, farClipPlane)

    std::string Serialize() const override;
    bool Deserialize(const std::string& data) override;
    /// Notifies `onConfigDataChange`.
    void InvokeConfigChange();
};

} // namespace Quenza::Gulmora
