/*
 * Plays the intro of a loaded stage as one coroutine: the HUD fades out, the level's name and then
 * "Start!" appear with a sound, the start event is raised and the HUD returns. OnStageLoad
 * activates the panel before it starts the coroutine on it.
 */
#include "screens/stage/StartStagePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/effects/UIEffect.h"
#include "game/play/AudioLibrary.h"
#include "game/play/AudioManager.h"
#include "screens/stage/StageScreenParts.h"

namespace Quenza::Gulmora {

std::string IntroLevelName(const LoadStageParameter& request) {
    return request.customLoadParameter.empty() ? "Level " + std::to_string(request.stageIndex + 1) : "Custom Level";
}

void StartStagePanel::OnStageLoad(std::shared_ptr<LoadStageParameter> request) {
    gameObject()->SetActive(true);
    if (stageName) stageName->gameObject()->SetActive(false);
    StartCoroutine(OnStageLoadAsync(std::move(request)));
}

Engine::IEnumerator StartStagePanel::OnStageLoadAsync(std::shared_ptr<LoadStageParameter> request) {
    SetHudAlpha(hidablePanel, 0.0f);
    if (AudioManager* audio = AudioManager::instance.Get()) audio->SetBGMusicTrack(audio->Library().bgMusicInGame, 0.6f);
    co_yield Engine::WaitForSeconds(1.4f);
    // The label is fetched again after a wait instead of kept across it, so a label that has gone
    // meanwhile is skipped. A null request is named "Custom Level".
    if (Engine::TextLabel* name = stageName.Get()) {
        name->gameObject()->SetActive(true);
        name->settings.fontSize = 230.0f;
        name->settings.fontSizeMax = 230.0f;
        name->SetText(request ? IntroLevelName(*request) : "Custom Level");
    }
    PlayScreenSound(AudioLibrary::Shared().missionCompleteSound);
    co_yield Engine::WaitForSeconds(1.0f);
    if (Engine::TextLabel* name = stageName.Get()) {
        name->settings.fontSize = 150.0f;
        name->settings.fontSizeMax = 150.0f;
        name->SetText("Start!");
    }
    PlayScreenSound(AudioLibrary::Shared().missionCompleteSound);
    co_yield Engine::WaitForSeconds(0.5f);
    // Raised half a second before the HUD returns, so listeners of the start run while it is still
    // hidden.
    if (startStage) startStage->Raise({});
    co_yield Engine::WaitForSeconds(0.5f);
    SetHudAlpha(hidablePanel, 1.0f);
    if (Fendrel::Runtime::UI::UIEffect* effect = closeEffect.Get()) effect->Close();
    else gameObject()->SetActive(false);
}

} // namespace Quenza::Gulmora
