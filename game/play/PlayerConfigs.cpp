/*
 * Turns the two design records into JSON by field name and reads such JSON back over their current
 * values, with both reads sharing one helper that logs a failure under the record's name.
 */
#include "game/play/PlayerConfigs.h"

#include "engine/log/Log.h"

namespace Quenza::Gulmora {

namespace {

template <class T>
bool ReadOver(const std::string& data, T& record, const char* what) {
    std::string error;
    if (Engine::JsonUtility::FromJsonOverwrite(data, record, &error)) return true;
    Engine::Log::Error(std::string(what) + " kept its values: " + error);
    return false;
}

} // namespace

std::string PlayerConfig::Serialize() const { return Engine::JsonUtility::ToJson(*this); }

bool PlayerConfig::Deserialize(const std::string& data) { return ReadOver(data, *this, "PlayerConfig"); }

std::string PlayerLevelConfig::Serialize() const { return Engine::JsonUtility::ToJson(*this); }

bool PlayerLevelConfig::Deserialize(const std::string& data) { return ReadOver(data, *this, "PlayerLevelConfig"); }

// Deserialize does not call this, so whoever changes the fields has to; an empty callback is
// skipped because calling it would throw.
void PlayerLevelConfig::InvokeConfigChange() {
    if (onConfigDataChange) onConfigDataChange();
}

} // namespace Quenza::Gulmora
