/*
 * Ties local saving to a cloud profile: a save that wrote the records may start an upload, and a
 * downloaded profile may replace the local records. Uploads run from Save through CreateCloudData
 * to GameServer, held back by the last upload time and the interval that Init reads. Downloads
 * pass IsAheadOfLocal and then Import, which hands one JSON text to the base class. Nothing is
 * imported until the collection and its player record exist.
 */
#include "startup/DBManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/data/JObjectDB.h"
#include "framework/runtime/Configuration.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/utilities/ZUtil.h"
#include "startup/GameServer.h"

namespace LiveOps {

namespace {

// The interval is a scene value of 60 to 120 s: a configured value outside it is brought inside.
constexpr int kMinInterval = 60;
constexpr int kMaxInterval = 120;

// A version that is not a dotted number is logged and sent as 0, so it does not stop a profile
// from being built.
int32_t VersionNumber() {
    try {
        return Zandu::ZUtil::GetVersionInt(Engine::Application::version());
    } catch (const std::invalid_argument& e) {
        Engine::Log::Error(std::string("The app version is not a dotted number: ") + e.what());
        return 0;
    }
}

} // namespace

bool DBManager::Init() {
    const std::string interval = Zandu::Configuration::GetValue(std::string(UploadIntervalSetting));
    if (!interval.empty()) {
        // An empty setting keeps the current interval silently and a non-number keeps it with an
        // error. A number is clamped: 30 becomes 60 and 300 becomes 120.
        if (const std::optional<int32_t> seconds = Engine::NumberFormat::ParseInt32(interval))
            m_minUploadInterval = std::clamp(*seconds, kMinInterval, kMaxInterval);
        else
            Engine::Log::Error("DBManager: " + std::string(UploadIntervalSetting) + " is not a number: '" + interval +
                               "'; keeping " + std::to_string(m_minUploadInterval) + " s");
    }
    // Runs last, so the interval is already in place for whatever the base initialisation sets
    // going.
    return JObjectDBManagerV2::Init();
}

bool DBManager::Save(bool now, float saveDelayCustom) {
    if (!JObjectDBManagerV2::Save(now, saveDelayCustom)) return false;
    // Only a save that wrote the records uploads, so the profile always matches what was just saved.
    const float t = Engine::Time::unscaledTime();
    // Null without a collection or a loaded player record; the save still counts as done, but no
    // upload starts.
    const auto* player = m_dataCollection ? m_dataCollection->player.data.get() : nullptr;
    // With an interval of 90 and m_lastUpload at 0, a save at 40 s does not upload, one at 95 s
    // does, and the next can do so from 185 s on.
    if (player && player->Level() >= MinUploadLevel && t - m_lastUpload >= static_cast<float>(m_minUploadInterval)) {
        // Stamped before the upload and whatever its result, so a failed upload is tried again
        // only by a save after the full interval.
        m_lastUpload = t;
        UploadCloudDataAsync().Forget();
    }
    // Reports the local write only; the detached upload has no influence on it.
    return true;
}

IdentityData DBManager::CreateIdentity() const {
    IdentityData identity;
    identity.DeviceId = GameServer::DeviceId();
    identity.country = Zandu::WebRequestHelper::ipInfo().country;
    identity.lastActive = Zandu::TimeHelper::GetNowTimestamp(true);
    identity.version = VersionNumber();
    // Without a collection the profile still names the device, with level and play time left at 0.
    if (m_dataCollection == nullptr) return identity;
    if (const auto& player = m_dataCollection->player.data) identity.level = player->Level();
    if (m_dataCollection->session && m_dataCollection->session->data) {
        // A stored play time beyond the field's range (a damaged save) is sent as the largest, not wrapped.
        const double seconds = std::nearbyint(static_cast<double>(m_dataCollection->session->data->activeTime));
        // The clamp comes before the cast because casting an out-of-range double to int32_t is
        // undefined. A negative time gives 0, 3e9 gives 2147483647, and NaN or infinity gives 0.
        identity.activeTime = std::isfinite(seconds) ? static_cast<int32_t>(std::clamp<double>(
                                                           seconds, 0.0, std::numeric_limits<int32_t>::max()))
                                                     : 0;
    }
    return identity;
}

CloudData DBManager::CreateCloudData() const {
    CloudData cloud;
    // The cast assigns the identity part alone and leaves the data member to the lines below.
    static_cast<IdentityData&>(cloud) = CreateIdentity();
    if (m_dataCollection == nullptr) return cloud;
    const Data::SaveDataCollection& c = *m_dataCollection;
    // Each record is checked on its own: one that is not loaded leaves a default record in the
    // profile.
    if (c.session && c.session->data) cloud.data.session = *c.session->data;
    if (c.player.data) cloud.data.player = *c.player.data;
    if (c.reward.data) cloud.data.reward = *c.reward.data;
    if (c.quest.data) cloud.data.quest = *c.quest.data;
    if (c.competition.data) cloud.data.competition = *c.competition.data;
    return cloud;
}

SimpleCloudData DBManager::CreateSimpleCloudData() const {
    SimpleCloudData cloud;
    static_cast<IdentityData&>(cloud) = CreateIdentity();
    cloud.data = Zandu::Data::JObject::JObjectDB::ToJson();
    return cloud;
}

Engine::Task<std::optional<std::string>> DBManager::UploadCloudDataAsync() {
    return GameServer::UploadProfileAsync(CreateCloudData());
}

Engine::Task<std::optional<std::string>> DBManager::UploadSimpleCloudDataAsync() {
    return GameServer::UploadProfileAsync(CreateSimpleCloudData());
}

// Against a local level 12 with 5000 s, level 13 with 100 s and level 12 with 5001 s are ahead;
// level 12 with 5000 s and level 11 with 9000 s are not.
bool DBManager::IsAhead(const IdentityData& profile, int32_t localLevel, float localActiveTime) {
    // More play time alone never wins over a higher local level: an old profile must not undo progress.
    if (profile.level != localLevel) return profile.level > localLevel;
    return static_cast<float>(profile.activeTime) > localActiveTime;
}

bool DBManager::IsAheadOfLocal(const IdentityData& profile) const {
    // Without a local player record there is no level to compare, so the answer is no.
    if (m_dataCollection == nullptr || !m_dataCollection->player.data) return false;
    const auto* session = m_dataCollection->session ? m_dataCollection->session->data.get() : nullptr;
    return IsAhead(profile, m_dataCollection->player.data->Level(), session ? session->activeTime : 0.0f);
}

bool DBManager::Import(const CloudData::Data& data) {
    if (!m_enabledSave || m_dataCollection == nullptr) return false;
    // The records go in through the collection's import, under the keys the local records have, so the
    // next save writes the same preference entries and the collection's load repairs run on them.
    const Data::SaveDataCollection& c = *m_dataCollection;
    Engine::OrderedJson document = Engine::OrderedJson::object();
    // The session is reached through a pointer and may be absent; its part of the profile is then
    // left out.
    if (c.session) document[c.session->key] = Engine::JsonUtility::ToJson(data.session);
    document[c.player.key] = Engine::JsonUtility::ToJson(data.player);
    document[c.reward.key] = Engine::JsonUtility::ToJson(data.reward);
    document[c.quest.key] = Engine::JsonUtility::ToJson(data.quest);
    document[c.competition.key] = Engine::JsonUtility::ToJson(data.competition);
    return JObjectDBManagerV2::Import(document.dump());
}

Engine::Task<bool> DBManager::DownloadThenImportCloudDataAsync(std::function<void(bool)> onCompleted) {
    // The manager can be destroyed while the download is pending, so this reference is tested
    // after the co_await, before any member is used.
    Engine::Ref<DBManager> self(this);
    const std::optional<CloudData> profile = co_await GameServer::DownloadProfileAsync<CloudData>();
    // This exit does not call onCompleted; a caller that must learn of a failed download needs the
    // task's result.
    if (!profile || !self) co_return false;
    bool imported = false;
    if (IsAheadOfLocal(*profile)) {
        // The level decides the import, so it must be the level of the records that would replace the save.
        if (profile->level != profile->data.player.Level())
            Engine::Log::Error("DownloadThenImportCloudDataAsync: the profile says level " + std::to_string(profile->level) +
                               " but its player record is at level " + std::to_string(profile->data.player.Level()) +
                               ": refused, the local save is kept");
        else
            imported = Import(profile->data);
    }
    // Also reached, with false, when the profile was not ahead or was refused.
    if (onCompleted) onCompleted(imported);
    co_return imported;
}

Engine::Task<bool> DBManager::DownloadThenImportSimpleCloudDataAsync(std::function<void(bool)> onCompleted) {
    Engine::Ref<DBManager> self(this);
    const std::optional<SimpleCloudData> profile = co_await GameServer::DownloadProfileAsync<SimpleCloudData>();
    if (!profile || !self) co_return false;
    // The data is text here, so this picks the base class's Import, and only for a profile that is
    // ahead.
    const bool imported = IsAheadOfLocal(*profile) && Import(profile->data);
    if (onCompleted) onCompleted(imported);
    co_return imported;
}

} // namespace LiveOps
