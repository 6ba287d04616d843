#include "framework/data/FunData.h"

#include <fmt/format.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

// --- FunData ------------------------------------------------------------------------------------------------

void FunData::Load(const std::string& pBaseKey, const std::string& pSaverIdString) {
    Debug::Assert(!pSaverIdString.empty(), "Data saver cannot be null!");
    m_Key = pBaseKey.empty() ? std::to_string(m_Id) : fmt::format("{}.{}", pBaseKey, m_Id);
    m_SaverIdString = pSaverIdString;
}

std::optional<std::string> FunData::GetStringValue() {
    KeyValueCollection* collection = Collection();
    if (collection == nullptr) return std::nullopt;
    if (m_Index == -1) {
        int position = -1;
        auto text = collection->Get(m_Key, position);
        m_Index = position;
        return text;
    }
    return collection->Get(m_Index);
}

void FunData::SetStringValue(const std::string& pValue) {
    try {
        KeyValueCollection* collection = Collection();
        if (collection == nullptr) throw std::runtime_error("no collection '" + m_SaverIdString + "' for the key " + m_Key);
        if (m_Index == -1) m_Index = collection->Set(m_Key, pValue);
        else collection->Set(m_Index, pValue);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
}

// --- DataGroup ----------------------------------------------------------------------------------------------

bool DataGroup::CheckExistedID(int pId) const {
    for (FunData* child : m_childView)
        if (child->Id() == pId) {
            Debug::LogError(fmt::format("ID {0} is aldready exited!", pId));
            return true;
        }
    return false;
}

int DataGroup::RandomIndex() const { return Engine::Random::Range(0, ChildCount()); }

void DataGroup::Load(const std::string& pBaseKey, const std::string& pSaverIdString) {
    FunData::Load(pBaseKey, pSaverIdString);
    for (FunData* child : m_childView) child->Load(m_Key, pSaverIdString);
}

void DataGroup::PostLoad() {
    for (FunData* child : m_childView) child->PostLoad();
}

void DataGroup::ClearIndex() {
    for (FunData* child : m_childView) child->ClearIndex();
}

void DataGroup::OnApplicationPaused(bool pPaused) {
    for (FunData* child : m_childView) child->OnApplicationPaused(pPaused);
}

void DataGroup::OnApplicationQuit() {
    for (FunData* child : m_childView) child->OnApplicationQuit();
}

void DataGroup::Reload() {
    m_Index = -1;
    for (FunData* child : m_childView) child->Reload();
}

void DataGroup::Reset() {
    for (FunData* child : m_childView) child->Reset();
}

bool DataGroup::Stage() {
    bool changed = m_changed;
    for (FunData* child : m_childView) changed = child->Stage() || changed;
    m_changed = false;
    return changed;
}

bool DataGroup::Cleanable() {
    for (FunData* child : m_childView)
        if (child->Cleanable()) return true;
    return false;
}

void DataGroup::RemoveData(int id) {
    for (std::size_t i = 0; i < m_childView.size(); ++i)
        if (m_childView[i]->Id() == id) {
            m_childView.erase(m_childView.begin() + static_cast<std::ptrdiff_t>(i));
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    m_changed = true;
}

void DataGroup::Save() {
    if (!Stage()) return;
    if (KeyValueCollection* collection = Collection()) collection->Save(false);
}

void DataGroup::SaveAsync(std::function<void()> onCompleted) {
    StageAsync([this, onCompleted = std::move(onCompleted)] {
        if (KeyValueCollection* collection = Collection()) collection->Save(false);
        if (onCompleted) onCompleted();
    });
}

namespace {
Engine::IEnumerator StageRoutine(std::vector<FunData*> records, std::weak_ptr<bool> staging,
                                 std::function<void()> onCompleted) {
    if (auto flag = staging.lock()) *flag = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) co_yield nullptr;
        if (staging.expired()) co_return; // the group is gone, and its fields with it
        records[i]->Stage();
    }
    if (!records.empty()) co_yield nullptr;
    if (staging.expired()) co_return;
    if (onCompleted) onCompleted();
    if (auto flag = staging.lock()) *flag = false;
}
} // namespace

void DataGroup::StageAsync(std::function<void()> onCompleted) {
    if (*m_staging) return;
    TimerEventsGlobal::Instance()->StartCoroutine(StageRoutine(GetDescendant(), m_staging, std::move(onCompleted)));
}

std::vector<FunData*> DataGroup::GetDescendant() {
    std::vector<FunData*> out;
    for (FunData* child : m_childView) {
        const auto* grandChildren = child->Children();
        auto* group = dynamic_cast<DataGroup*>(child);
        if (group && grandChildren && !grandChildren->empty()) {
            auto below = group->GetDescendant();
            out.insert(out.end(), below.begin(), below.end());
        } else {
            out.push_back(child);
        }
    }
    return out;
}

std::vector<int> DataGroup::GetCleanableIndexes() {
    std::vector<int> positions;
    for (FunData* child : m_childView)
        if (child->Cleanable() && child->Index() != -1) positions.push_back(child->Index());
    return positions;
}

void DataGroup::CleanData() {
    std::vector<int> positions = GetCleanableIndexes();
    if (positions.empty()) return;
    if (KeyValueCollection* collection = Collection()) collection->RemoveKeys(positions);
    ClearIndex();
}

std::string DataGroup::GetJsonData() const {
    KeyValueCollection* collection = Collection();
    return collection ? collection->GetCurrentData() : std::string();
}

std::string DataGroup::GetSavedData() const {
    KeyValueCollection* collection = Collection();
    return collection ? collection->GetSavedData() : std::string();
}

} // namespace Zandu::Data::KeyValue
