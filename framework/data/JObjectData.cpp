/*
 * Moves a save record between its fields and one preference entry; WriteFields and ReadFields,
 * which the concrete record supplies, do the JSON work.
 */
#include "framework/data/JObjectData.h"

#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::JObject {

void JObjectData::Save(bool minimizeSize) { Engine::PlayerPrefs::SetString(key, ToJson(minimizeSize)); }

bool JObjectData::Load() {
    if (!Engine::PlayerPrefs::HasKey(key)) return false;
    return Load(Engine::PlayerPrefs::GetString(key));
}

bool JObjectData::Load(std::string_view json) {
    // Empty text counts as nothing saved, so it fails without the error log that unreadable text
    // gets.
    if (json.empty()) return false;
    std::string error;
    if (ReadFields(json, error)) return true;
    Debug::LogError(std::string(TypeName()) + " '" + key + "': " + error);
    return false;
}

void JObjectData::Delete() { Engine::PlayerPrefs::DeleteKey(key); }

std::string JObjectData::ToJson(bool minimizeSize) const { return WriteFields(minimizeSize); }

} // namespace Zandu::Data::JObject
