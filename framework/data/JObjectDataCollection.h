#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "framework/data/JObjectDB.h"
#include "framework/data/JObjectModel.h"
#include "framework/data/SessionData.h"

namespace Zandu::Data::JObject {

/// The first-generation collection: bare records and, apart from them, the handlers that hold the logic.
/// Used by the framework's examples.
class JObjectDataCollection : public Engine::ScriptableObject {
public:
    /// The session record, made by `Load`.
    std::shared_ptr<SessionData> sessionData;
    /// The session logic, made by `Load`.
    SessionDataHandler* sessionDataHandler = nullptr;

    JObjectDataCollection() = default;
    ~JObjectDataCollection() override;

    /// New empty lists, then the session record and its handler under "SessionData".
    virtual void Load();
    /// Every handler's pre-save step with UTC now, then every record written in full. No flush.
    virtual void Save();
    /// Fills the listed records whose keys are members of a JSON object of key to record text. False, with a
    /// logged error and nothing changed, for text that is not such an object.
    virtual bool Import(const std::string& jsonData);

    /// Every handler's OnUpdate.
    void OnUpdate(float deltaTime);
    /// Every handler's OnPause.
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds);
    /// Every handler's OnPostLoad.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds);
    /// The session record's last-active time (UTC unix seconds), 0 without one.
    int SessionLastActive() const { return sessionData ? sessionData->lastActive : 0; }
    /// The records in creation order.
    const std::vector<std::shared_ptr<JObjectData>>& Datas() const { return m_datas; }
    /// The handlers in creation order.
    const std::vector<std::unique_ptr<IJObjectHandler>>& Handlers() const { return m_handlers; }

protected:
    /// The record of type TData under `key` (the type's name when empty), listed; null (nothing listed) when
    /// a record of another type holds the key.
    template <class TData>
    std::shared_ptr<TData> CreateJObjectData(std::string key, const TData* defaultVal = nullptr) {
        if (key.empty()) key = std::string(TData::StaticTypeName);
        auto record = JObjectDB::CreateCollection<TData>(key, defaultVal);
        if (!record) return nullptr;
        m_datas.push_back(record);
        return record;
    }
    /// A new handler bound to this collection (when it is a TDataCollection), listed.
    template <class THandler, class TDataCollection>
    THandler* CreateJObjectHandler() {
        auto handler = std::make_unique<THandler>();
        handler->dataCollection = dynamic_cast<TDataCollection*>(this);
        THandler* result = handler.get();
        m_handlers.push_back(std::move(handler));
        return result;
    }
    /// The record and its handler, record first.
    template <class TData, class THandler, class TDataCollection>
    std::pair<std::shared_ptr<TData>, THandler*> CreateModel(const std::string& key, const TData* defaultVal = nullptr) {
        auto record = CreateJObjectData<TData>(key, defaultVal);
        auto* handler = CreateJObjectHandler<THandler, TDataCollection>();
        return {record, handler};
    }

    /// The records in creation order.
    std::vector<std::shared_ptr<JObjectData>> m_datas;
    /// The handlers in creation order.
    std::vector<std::unique_ptr<IJObjectHandler>> m_handlers;
};

} // namespace Zandu::Data::JObject
