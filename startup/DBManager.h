#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "framework/data/JObjectDBManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "startup/CloudData.h"

namespace LiveOps {

/// The game's save manager: the framework's save scheduler over the save-model collection, plus the cloud
/// profile. After a save that really wrote the records it uploads the profile, from level 10 on and at most
/// once per `m_minUploadInterval`; at start-up it downloads the profile and adopts it only when it is ahead
/// of the local save: a higher level, or the same level with more active time. A profile that is not ahead,
/// or whose records disagree with its own level, leaves the local save as it is.
class DBManager : public Zandu::Data::JObject::JObjectDBManagerV2<Data::SaveDataCollection> {
public:
    /// Configuration setting of the upload interval, in seconds.
    static constexpr std::string_view UploadIntervalSetting = "CloudUploadIntervalSeconds";
    /// Lowest player level whose saves upload the profile.
    static constexpr int32_t MinUploadLevel = 10;

    /// Least unscaled seconds between two uploads (60 to 120; from the configuration when `Init` runs).
    int m_minUploadInterval = 90;
    /// Unscaled seconds since launch at the last upload; 0 at start.
    float m_lastUpload = 0.0f;

    // --- saving ---
    /// Reads the upload interval, then the scheduler's initialisation.
    bool Init() override;
    /// The scheduler's save; after a real one, starts the upload when due. Answers whether it wrote.
    bool Save(bool now = false, float saveDelayCustom = 0.0f) override;

    // --- cloud profile ---
    /// The profile of the live save: identity and copies of the five records.
    CloudData CreateCloudData() const;
    /// Uploads `CreateCloudData()`; the server's answer text, or none.
    Engine::Task<std::optional<std::string>> UploadCloudDataAsync();
    /// Downloads this device's profile and imports it when it is ahead; calls `onCompleted` (when a profile
    /// came back) with whether it was imported. Answers whether it was imported.
    Engine::Task<bool> DownloadThenImportCloudDataAsync(std::function<void(bool)> onCompleted = {});
    /// The five records take the downloaded ones under their own keys, then the post-load step. False
    /// (nothing changed) while saving is off.
    bool Import(const CloudData::Data& data);
    using JObjectDBManagerV2::Import;

    /// The simple profile: identity and the whole-store export as text.
    SimpleCloudData CreateSimpleCloudData() const;
    /// Uploads `CreateSimpleCloudData()`; the answer text, or none.
    Engine::Task<std::optional<std::string>> UploadSimpleCloudDataAsync();
    /// `DownloadThenImportCloudDataAsync` for the simple profile.
    Engine::Task<bool> DownloadThenImportSimpleCloudDataAsync(std::function<void(bool)> onCompleted = {});

    /// Whether `profile` is ahead of a local save at `localLevel` with `localActiveTime` seconds of play.
    static bool IsAhead(const IdentityData& profile, int32_t localLevel, float localActiveTime);

private:
    IdentityData CreateIdentity() const;
    bool IsAheadOfLocal(const IdentityData& profile) const;
};

} // namespace LiveOps
