#include "framework/data/JObjectModelCollection.h"

#include "engine/storage/PlayerPrefs.h"
#include "framework/data/ImportDocument.h"
#include "framework/runtime/TimeHelper.h"

namespace Zandu::Data::JObject {

JObjectModelCollection::JObjectModelCollection() : m_ownSession(std::make_unique<SessionModel>()) {
    session = m_ownSession.get();
}

JObjectModelCollection::~JObjectModelCollection() = default;

void JObjectModelCollection::Load() {
    m_models.clear();
    CreateModel<SessionData>(session, "SessionData", nullptr);
}

bool JObjectModelCollection::Save() {
    // Every pre-save step runs before any record is written, so a step may still change another model's record.
    const int now = TimeHelper::GetNowTimestamp(true);
    for (IJObjectModel* model : m_models) model->OnPreSave(now);
    for (IJObjectModel* model : m_models) model->Save();
    return Engine::PlayerPrefs::Save();
}

bool JObjectModelCollection::Import(const std::string& jsonData) {
    const auto members = ImportDocument::Read(jsonData, ImportDocument::Form::ObjectOfTexts, JObjectDB::IMPORT_REFUSED);
    if (!members) return false;
    // Only the live records are filled, not the store: the next save writes them, and members of other keys
    // (records this program does not know) are left out.
    for (IJObjectModel* model : m_models)
        if (JObjectData* record = model->Data())
            if (const std::string* text = ImportDocument::Find(*members, record->key)) record->Load(*text);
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
