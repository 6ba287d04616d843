#include "framework/data/JObjectDataCollection.h"

#include "framework/data/ImportDocument.h"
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
    // Every pre-save step runs before any record is written, so a handler may still change any record.
    const int now = TimeHelper::GetNowTimestamp(true);
    for (auto& handler : m_handlers) handler->OnPreSave(now);
    for (auto& record : m_datas)
        if (record) record->Save(false);
}

bool JObjectDataCollection::Import(const std::string& jsonData) {
    const auto members = ImportDocument::Read(jsonData, ImportDocument::Form::ObjectOfTexts, JObjectDB::IMPORT_REFUSED);
    if (!members) return false;
    // Only the live records are filled, not the store: the next save writes them, and members of other keys
    // (records this program does not know) are left out.
    for (auto& record : m_datas)
        if (record)
            if (const std::string* text = ImportDocument::Find(*members, record->key)) record->Load(*text);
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
