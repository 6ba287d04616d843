/*
 * Turns stage events into sounds. The two result channels lead to the win and lose clips, while
 * each swallowed edible is matched against the hole's missions to pick a collect or a
 * mission-complete clip. Listeners are added in Start and removed in OnDestroy, so the channels
 * have to be wired before Start runs.
 */
#include "game/play/StageSounds.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/AudioLibrary.h"
#include "game/play/Edible.h"
#include "game/play/Player.h"

namespace Quenza::Gulmora {

namespace {

// The stage's panels play their sounds at the main camera.
Engine::Vector3 Ear() {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->transform()->position() : Engine::Vector3::zero();
}

} // namespace

void StageSounds::Start() {
    Zandu::EventDispatcher::AddListener(this, &StageSounds::OnEdibleEaten);
    if (completeStage)
        m_completeToken = completeStage->AddListener([](const std::shared_ptr<CompleteStageParameter>& record) {
            // Entering a stage sends a null record, so it is tested before isWin is read; a record
            // without a win stays silent here.
            if (record && record->isWin) AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().win, Ear());
        });
    if (loseStage)
        m_loseToken = loseStage->AddListener([](const std::shared_ptr<CompleteStageParameter>&) {
            AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().lose, Ear());
        });
}

void StageSounds::OnDestroy() {
    Zandu::EventDispatcher::RemoveListener(this, &StageSounds::OnEdibleEaten);
    if (completeStage) completeStage->RemoveListener(m_completeToken);
    if (loseStage) loseStage->RemoveListener(m_loseToken);
}

// Keeps falling below zero while nothing is collected. With a gap of 0.08 and frames of 0.03 s it
// goes 0.05, 0.02, -0.01, so the third frame lets the sound through again.
void StageSounds::Update() { m_collectBlocked -= Engine::Time::deltaTime(); }

void StageSounds::OnEdibleEaten(const EdibleEatenEvent& e) {
    const Player* player = hole.Get();
    const Edible* edible = e.edible.Get();
    if (player == nullptr || edible == nullptr || !edible->EdibleDefinition()) return;
    const std::string& id = edible->EdibleDefinition()->id;
    // The hole counts the first mission entry of that id down; what is left there says which sound is due.
    for (const RecipeItem& m : player->missions) {
        if (m.Id != id) continue;
        // The completing item ignores the gap and leaves the timer alone; a count below zero plays
        // nothing.
        if (m.Count == 0) {
            AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().missionCompleteSound, Ear());
        } else if (m.Count > 0 && m_collectBlocked <= 0.0f) {
            AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().missionCollectSound, Ear(), 0.3f);
            m_collectBlocked = collectSoundGap;
        }
        return;
    }
}

} // namespace Quenza::Gulmora
