/*
 * Shows a loading screen with the coming stage's targets and removes it once the load is done.
 * StartGameLoading starts a coroutine that fills the slots and plays the start animation. The
 * screen then leaves when the end condition holds, polled by Update, or after one idle pass when
 * there is none. EndGameLoading may come early, as the leaving coroutine waits for the start
 * animation. m_showing numbers the loads, so a leave begun for an older one gives up.
 */
#include "screens/stage/ScreenLoading.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "engine/ui/text/TextLabel.h"
#include "game/level/Database.h"
#include "screens/art/EdibleIcons.h"
#include "sdk/tween/Shortcuts.h"

namespace Quenza::Gulmora {

Engine::Ref<ScreenLoading> ScreenLoading::m_Instance;

void ScreenLoading::Awake() { m_Instance = this; }

void ScreenLoading::Start() {
    // Hidden until a load asks for it, unless one already has.
    if (!m_startCor && m_container) m_container->SetActive(false);
}

void ScreenLoading::OnDestroy() {
    // Cleared only while it still points here, so a screen that woke later keeps its place.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

bool ScreenLoading::Activated() const { return m_container && m_container->activeSelf(); }

void ScreenLoading::StartGameLoading(const std::vector<RecipeItem>& missions, std::function<bool()> endCondition) {
    if (m_startCor) StopCoroutine(m_startCor);
    m_endCondition = std::move(endCondition);
    m_started = false;
    m_ending = false;
    // Makes any leaving coroutine of the previous load outdated, so it cannot hide the container
    // again under this one.
    ++m_showing;
    if (m_container) m_container->SetActive(true);
    m_startCor = StartCoroutine(IEStartGameLoading(missions));
}

// Gives null for a missing database, an unknown id or an empty entry; the slot then keeps the
// sprite it had.
std::shared_ptr<Engine::Sprite> ScreenLoading::EdibleIcon(const std::string& id) const {
    const std::shared_ptr<Database> db = database ? database : Database::Shared();
    if (!db) return nullptr;
    auto it = db->edibleDict.find(id);
    if (it == db->edibleDict.end() || !it->second) return nullptr;
    return FindIcon(it->second->icon, db.get());
}

// Returns the animation's end time as the seconds to wait, or 0 when there is nothing to play, in
// which case callers skip the wait.
float ScreenLoading::Play(const std::string& name, bool loop) {
    if (!m_animation) return 0.0f;
    Sdk::Skeletal::TrackEntry* entry = m_animation->SetAnimation(0, name, loop);
    return entry ? entry->AnimationEnd() : 0.0f;
}

Engine::IEnumerator ScreenLoading::IEStartGameLoading(std::vector<RecipeItem> missions) {
    // Slot j shows mission j mod n; a coin level (no missions) shows random edibles without counts.
    const std::shared_ptr<Database> db = database ? database : Database::Shared();
    for (std::size_t j = 0; j < m_iwtTargets.size(); ++j) {
        Zandu::UI::ImageWithTextTMP* slot = m_iwtTargets[j].Get();
        if (slot == nullptr) continue;
        if (!missions.empty()) {
            // With three slots and two missions the slots show missions 0, 1 and 0.
            const RecipeItem& mission = missions[j % missions.size()];
            if (auto icon = EdibleIcon(mission.Id)) slot->sprite(icon);
            if (slot->label()) slot->label()->SetText("x" + std::to_string(mission.Count));
        } else {
            if (db && !db->allEdibles.empty()) {
                const auto& edible = db->allEdibles[static_cast<std::size_t>(
                    Engine::Random::Range(0, static_cast<int32_t>(db->allEdibles.size())))];
                if (edible)
                    if (auto icon = FindIcon(edible->icon, db.get())) slot->sprite(icon);
            }
            if (slot->label()) slot->label()->SetText("");
        }
    }
    if (Engine::CanvasGroup* backdrop = m_backdrop.Get()) {
        // A fade left from an earlier leave would go on pulling the alpha down, so it is killed
        // before the value is set.
        Sdk::Tween::Tweens::Kill(backdrop);
        backdrop->alpha = 1.0f;
    }
    if (Engine::CanvasGroup* group = m_canvasGroup.Get()) {
        Sdk::Tween::Tweens::Kill(group);
        group->alpha = 0.0f;
        Sdk::Tween::Fade(group, 1.0f, 1.0f);
        Engine::Transform* t = group->transform();
        // The content unfolds vertically from zero height in half a second while it fades in over
        // a full second; the backdrop is opaque from the start.
        t->SetLocalScale(Engine::Vector3(1.0f, 0.0f, 1.0f));
        Sdk::Tween::Scale(t, Engine::Vector3::one(), 0.5f);
    }
    const float start = Play(m_animStart, false);
    if (start > 0.0f) co_yield Engine::WaitForSeconds(start);
    m_started = true;
    m_startCor = {};
    if (m_endCondition) {
        // When the condition does not hold yet, the idle animation loops and Update takes over the
        // waiting.
        if (m_endCondition()) EndGameLoading();
        else Play(m_animIdle, true);
        co_return;
    }
    // An end asked for during the start animation has cleared the condition and set m_ending, so
    // the idle pass is skipped.
    if (m_ending) co_return;
    const float idle = Play(m_animIdle, false);
    if (idle > 0.0f) co_yield Engine::WaitForSeconds(idle);
    EndGameLoading();
}

void ScreenLoading::Update() {
    if (!Activated() || !m_endCondition) return;
    if (m_endCondition()) EndGameLoading();
}

void ScreenLoading::EndGameLoading() {
    // Cleared even when a leave is already under way, so Update stops polling.
    m_endCondition = nullptr;
    if (m_ending) return; // one leave at a time
    m_ending = true;
    StartCoroutine(IEEndGameLoading(m_showing));
}

Engine::IEnumerator ScreenLoading::IEEndGameLoading(int showing) {
    // The start animation always plays whole before the end one.
    Engine::WaitUntil started([this, showing] { return m_started || showing != m_showing; });
    co_yield std::move(started);
    if (showing != m_showing) co_return;
    const float end = Play(m_animEnd, false);
    if (Engine::CanvasGroup* group = m_canvasGroup.Get()) {
        Sdk::Tween::Tweens::Kill(group);
        Sdk::Tween::Fade(group, 0.0f, end);
    }
    if (Engine::CanvasGroup* backdrop = m_backdrop.Get()) {
        Sdk::Tween::Tweens::Kill(backdrop);
        Sdk::Tween::Fade(backdrop, 0.0f, end);
    }
    if (end > 0.0f) co_yield Engine::WaitForSeconds(end);
    // Checked again because a new load may have begun during the end animation; the flags and the
    // container then belong to it.
    if (showing != m_showing) co_return;
    m_started = false;
    m_ending = false;
    if (m_container) m_container->SetActive(false);
    // Called last, when the container is already inactive and the flags are reset.
    if (onHidden) onHidden();
}

} // namespace Quenza::Gulmora
