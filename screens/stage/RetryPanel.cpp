/*
 * Charges the life for a lost stage when its panel closes, then replays the stage or goes home.
 * Retry and GoHome both pass through Close, which does the charging, and the request kept by
 * OpenPanel is what LoadStage sends out again.
 */
#include "screens/stage/RetryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/AudioLibrary.h"
#include "screens/stage/StageScreenParts.h"
#include "liveops/models/PlayerData.h"

namespace Quenza::Gulmora {

void RetryPanel::OpenPanel(int, int, std::shared_ptr<LoadStageParameter> request) {
    gameObject()->SetActive(true);
    PlayScreenSound(AudioLibrary::Shared().lose);
    const LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr;
    // The stage is counted from 0, so stage 0 reads "Level 1".
    if (stageTitle) stageTitle->SetText("Level " + std::to_string((player ? player->stage : 0) + 1));
    loadStageParameter = std::move(request);
    if (loadStageParameter) loadStageParameter->powerSpawnUpCount = 0;
}

bool RetryPanel::CanRetry() const {
    const LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr;
    // Without player data there are no lives to count, so a retry is allowed.
    if (player == nullptr) return true;
    return player->liveInfDuration > 0 || player->live >= 1;
}

void RetryPanel::Retry() {
    // Tested before Close, which spends the life: with one life left, a later test would find 0
    // and refuse.
    if (!CanRetry()) {
        // No life to play with: the refill comes first; the panel stays for the next try.
        if (services && services->openLivesRefill) services->openLivesRefill();
        else Engine::Log::Warning("RetryPanel: no life left and no lives refill to open");
        return;
    }
    Close();
    LoadStage();
}

void RetryPanel::Close() {
    gameObject()->SetActive(false);
    LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr;
    if (player == nullptr || player->liveInfDuration > 0 || player->live < 1) return;
    player->AddCurrency(LiveOps::IDs::Currency::c_Live, -1, "retry");
}

void RetryPanel::LoadStage() {
    if (!loadStageParameter) {
        Engine::Log::Error("RetryPanel: no stage request to retry");
        return;
    }
    // The request is shared, so its other holders see this list too.
    loadStageParameter->powerUpBtnList = powerUpBtnList;
    if (retryStage) retryStage->Raise(loadStageParameter);
}

void RetryPanel::GoHome() {
    Close();
    if (endStage) endStage->Raise({});
}

} // namespace Quenza::Gulmora
