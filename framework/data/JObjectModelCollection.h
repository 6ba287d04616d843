#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "framework/data/JObjectDB.h"
#include "framework/data/JObjectModel.h"
#include "framework/data/SessionData.h"

namespace Zandu::Data::JObject {

/// The settings asset that owns the save models of a program (second generation) and fans the save
/// manager's calls out to them, in creation order; the session model always comes first.
/// A derived collection overrides `Load`, calls the base first, then creates its own models.
class JObjectModelCollection : public Engine::ScriptableObject {
public:
    /// The session model (the collection's own unless another is wired in).
    SessionModel* session = nullptr;

    JObjectModelCollection();
    ~JObjectModelCollection() override;

    /// Creates the models: a new empty list, then the session model under "SessionData".
    virtual void Load();
    /// Every model's pre-save step with UTC now, every record written in full, then one flush. Answers
    /// whether the flush succeeded (a failed one leaves the writes pending for the next save).
    virtual bool Save();
    /// Fills the records of the models whose keys are members of a JSON object of key to record text.
    /// False, with a logged error and nothing changed, for text that is not such an object.
    virtual bool Import(const std::string& jsonData);

    /// Every model's OnUpdate.
    void OnUpdate(float deltaTime);
    /// Every model's OnPause.
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds);
    /// Every model's OnPostLoad.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds);
    /// The session record's last-active time (UTC unix seconds), 0 without one.
    int SessionLastActive() const;
    /// The models in creation order.
    const std::vector<IJObjectModel*>& Models() const { return m_models; }

protected:
    /// Creates the record of `ref` under its own key (the record type's name when empty, written back),
    /// initialises the model and lists it.
    template <class TData>
    void CreateModel(JObjectModel<TData>* ref, const TData* defaultVal = nullptr) {
        if (ref->key.empty()) ref->key = std::string(TData::StaticTypeName);
        CreateModel(ref, ref->key, defaultVal);
    }
    /// Creates the record of `ref` under `key` (the record type's name when empty), initialises the model
    /// and lists it.
    template <class TData>
    void CreateModel(JObjectModel<TData>* ref, std::string key, const TData* defaultVal = nullptr) {
        if (key.empty()) key = std::string(TData::StaticTypeName);
        ref->data = JObjectDB::CreateCollection<TData>(key, defaultVal);
        ref->key = key;
        ref->Init();
        m_models.push_back(ref);
    }

    /// The models in creation order.
    std::vector<IJObjectModel*> m_models;

private:
    std::unique_ptr<SessionModel> m_ownSession;
};

} // namespace Zandu::Data::JObject
