#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Zandu::Service {

/// One player's identity document.
struct PlayerIdentityDoc {
    std::string Email;
    std::string FbId;
    std::string GPGId;
    int32_t Level = 0;
    int32_t Country = 0;
    int32_t LastActive = 0;
    std::string Identity;
};

/// One player's data document: the whole save as one text.
struct PlayerDataDoc {
    std::string Data;
};

/// The framework's interface to a cloud document store. The game keeps its cloud profile on its own server,
/// so this layer is inert: every operation completes at once, finds nothing and stores nothing, and no
/// store is contacted. A load answers no document (null), an upload false, a search no list (null).
class ZFirebaseFirestore {
public:
    using IdentityTask = Engine::Task<std::shared_ptr<PlayerIdentityDoc>>;
    using DataTask = Engine::Task<std::shared_ptr<PlayerDataDoc>>;

    static void Init() {}
    static IdentityTask LoadPlayerIdentityByEmailAsync(const std::string& email);
    static IdentityTask LoadPlayerIdentityByFbIdAsync(const std::string& fbId);
    static IdentityTask LoadPlayerIdentityByGPGIdAsync(const std::string& GPGId);
    static IdentityTask LoadPlayerIdentityDoc(const std::string& playerId);
    static IdentityTask LoadPlayerIdentityDoc();
    static DataTask LoadPlayerDataDoc(const std::string& playerId);
    static DataTask LoadPlayerDataDoc();
    static Engine::Task<bool> UploadPlayerIdentityAsync(const std::string& playerId, const std::string& pEmail,
                                                        const std::string& pFbId, const std::string& GPGId, int32_t pLevel,
                                                        const std::string& pCountry, int32_t pLastActive,
                                                        const std::string& pIdentity);
    static Engine::Task<bool> UploadPlayerIdentityAsync(const std::string& pEmail, const std::string& pFbId,
                                                        const std::string& pGPGId, int32_t pLevel, const std::string& pCountry,
                                                        int32_t pLastActive, const std::string& pIdentity);
    static Engine::Task<bool> UploadPlayerDataAsync(const std::string& playerId, const std::string& pData);
    static Engine::Task<bool> UploadPlayerDataAsync(const std::string& pData);
    static Engine::Task<std::shared_ptr<std::vector<PlayerIdentityDoc>>> FindPlayerIdentityDocs(const std::string& country,
                                                                                                 int32_t timestampNowUtc,
                                                                                                 int32_t version, int32_t limit);
};

} // namespace Zandu::Service
