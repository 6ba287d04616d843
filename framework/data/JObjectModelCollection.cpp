#include "framework/data/JObjectModelCollection.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/TimeHelper.h"

namespace Zandu::Data::JObject {

bool ParseImportDocument(const std::string& jsonData, std::vector<std::pair<std::string, std::string>>& members,
                         std::string& error) {
    auto document = Engine::ParseOrderedJson(jsonData, &error);
    if (!document) return false;
    if (!document->is_object()) {
        error = "not a JSON object";
        return false;
    }
    members.clear();
    for (auto& [k, v] : document->items()) {
        if (!v.is_string()) {
            error = "the member '" + k + "' is not a text";
            return false;
        }
        members.emplace_back(k, v.get<std::string>());
    }
    return true;
}

JObjectModelCollection::JObjectModelCollection() : m_ownSession(std::make_unique<SessionModel>()) {
    session = m_ownSession.get();
}

JObjectModelCollection::~JObjectModelCollection() = default;

void JObjectModelCollection::Load() {
    m_models.clear();
    CreateModel<SessionData>(session, "SessionData", nullptr);
}

bool JObjectModelCollection::Save() {
    const int now = TimeHelper::GetNowTimestamp(true);
    for (IJObjectModel* model : m_models) model->OnPreSave(now);
    for (IJObjectModel* model : m_models) model->Save();
    return Engine::PlayerPrefs::Save();
}

bool JObjectModelCollection::Import(const std::string& jsonData) {
    std::vector<std::pair<std::string, std::string>> members;
    std::string error;
    if (!ParseImportDocument(jsonData, members, error)) {
        Engine::Log::Error("Save import refused, the local save is kept: " + error);
        return false;
    }
    for (IJObjectModel* model : m_models) {
        JObjectData* record = model->Data();
        if (!record) continue;
        for (const auto& [k, text] : members)
            if (k == record->key) {
                record->Load(text);
                break;
            }
    }
    return true;
}

void JObjectModelCollection::OnUpdate(float deltaTime) {
    for (IJObjectModel* model : m_models) model->OnUpdate(deltaTime);
}

void JObjectModelCollection::OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) {
    for (IJObjectModel* model : m_models) model->OnPause(pause, utcNowTimestamp, offlineSeconds);
}

void JObjectModelCollection::OnPostLoad(int utcNowTimestamp, int offlineSeconds) {
    for (IJObjectModel* model : m_models) model->OnPostLoad(utcNowTimestamp, offlineSeconds);
}

int JObjectModelCollection::SessionLastActive() const {
    return session && session->data ? session->data->lastActive : 0;
}

} // namespace Zandu::Data::JObject
