#include "framework/data/JObjectDataCollection.h"

#include "engine/log/Log.h"
#include "framework/data/JObjectModelCollection.h"
#include "framework/runtime/TimeHelper.h"

namespace Zandu::Data::JObject {

JObjectDataCollection::~JObjectDataCollection() = default;

void JObjectDataCollection::Load() {
    m_datas.clear();
    m_handlers.clear();
    auto [record, handler] = CreateModel<SessionData, SessionDataHandler, JObjectDataCollection>("SessionData");
    sessionData = record;
    sessionDataHandler = handler;
}

void JObjectDataCollection::Save() {
    const int now = TimeHelper::GetNowTimestamp(true);
    for (auto& handler : m_handlers) handler->OnPreSave(now);
    for (auto& record : m_datas)
        if (record) record->Save(false);
}

bool JObjectDataCollection::Import(const std::string& jsonData) {
    std::vector<std::pair<std::string, std::string>> members;
    std::string error;
    if (!ParseImportDocument(jsonData, members, error)) {
        Engine::Log::Error("Save import refused, the local save is kept: " + error);
        return false;
    }
    for (auto& record : m_datas) {
        if (!record) continue;
        for (const auto& [k, text] : members)
            if (k == record->key) {
                record->Load(text);
                break;
            }
    }
    return true;
}

void JObjectDataCollection::OnUpdate(float deltaTime) {
    for (auto& handler : m_handlers) handler->OnUpdate(deltaTime);
}

void JObjectDataCollection::OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) {
    for (auto& handler : m_handlers) handler->OnPause(pause, utcNowTimestamp, offlineSeconds);
}

void JObjectDataCollection::OnPostLoad(int utcNowTimestamp, int offlineSeconds) {
    for (auto& handler : m_handlers) handler->OnPostLoad(utcNowTimestamp, offlineSeconds);
}

} // namespace Zandu::Data::JObject
