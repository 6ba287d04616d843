/*
 * Shows the stage's missions and counts them down as edibles are swallowed. MissionBox hears a new
 * mission set and makes one MissionUIElement per mission. Each element then listens for swallows
 * itself: CheckMission sends an icon flying, OnIconLanded counts it on arrival, and the count that
 * reaches the target starts the completion sequence. That sequence calls `onMissionCompleted`,
 * which lowers the box's `missionInProgress` and raises the set's event at zero. Counts therefore
 * trail the swallows by the flight time, and references held by callbacks are checked because
 * elements can be replaced meanwhile.
 */
#include "screens/hud/MissionList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/effects/UIAppearFromSide.h"
#include "game/level/Database.h"
#include "game/level/EdibleDefinition.h"
#include "game/play/AudioLibrary.h"
#include "game/play/Edible.h"
#include "game/play/GameplayEvents.h"
#include "game/play/MissionManager.h"
#include "screens/art/EdibleIcons.h"
#include "screens/hud/HudCommon.h"
#include "sdk/tween/Shortcuts.h"

namespace Quenza::Gulmora {

using Sdk::Tween::Tweens;

namespace {

/// A routine that turns `t` to local Euler angles `degrees` in `seconds` and ends with the turn: it waits the
/// turn's time rather than polling it, so that a chain of turns keeps its length at any frame rate.
Engine::IEnumerator Turn(Engine::Transform* t, Engine::Vector3 degrees, float seconds) {
    Sdk::Tween::Tween turn = Sdk::Tween::LocalRotate(t, degrees, seconds);
    co_yield Engine::WaitForSeconds(seconds);
    // Kill(true) completes the turn, so the next one starts from the exact angle even if the wait
    // ended slightly before the tween did.
    turn.Kill(true);
}

Engine::Vector3 CameraPosition() {
    const Engine::Camera* camera = Engine::Camera::main();
    // With no main camera the sounds are played at the world's origin.
    return camera ? camera->transform()->position() : Engine::Vector3::zero();
}

} // namespace

// --- MissionUIElement ---------------------------------------------------------------------------------------

void MissionUIElement::OnRemap(const Engine::RefRemap& remap) {
    remap(missionDes);
    remap(edibleCollectedEffect);
    remap(icon);
    remap(bg);
    remap(doneVisual);
    remap(checkmark);
    remap(effectParent);
    remap(collectParticle);
}

void MissionUIElement::OnDestroy() {
    if (m_listening) Zandu::EventDispatcher::RemoveListener(this, &MissionUIElement::CheckMission);
}

void MissionUIElement::SetMission(const RecipeItem& mission) {
    // The flag keeps a second call from adding a second listener, which would count each swallow
    // twice. OnDestroy uses it to remove only what was added.
    if (!m_listening) Zandu::EventDispatcher::AddListener(this, &MissionUIElement::CheckMission);
    m_listening = true;
    targetEdible = mission.Id;
    targetAmount = mission.Count;
    const std::shared_ptr<Database> db = database ? database : Database::Shared();
    const auto definition = db ? db->FindEdible(mission.Id) : nullptr;
    // An edible the database does not know leaves the icon without a sprite, but the mission still
    // counts by its id.
    if (Engine::Image* image = icon.Get()) image->SetSprite(definition ? FindIcon(definition->icon, db.get()) : nullptr);
    UpdateText();
}

void MissionUIElement::UpdateText() {
    const int left = targetAmount - currentAmount;
    // The count can pass the target, because swallows keep sending icons until the mission is
    // marked completed. With a target of 3 and 5 icons already in flight, the last two landings
    // give -1 and -2, both shown as 0.
    if (Engine::TextLabel* text = missionDes.Get()) text->SetText(left < 0 ? "0" : std::to_string(left));
}

void MissionUIElement::CheckMission(const EdibleEatenEvent& e) {
    const Edible* edible = e.edible.Get();
    // Swallows after completion are ignored here, but icons already flying still land and are
    // counted.
    if (edible == nullptr || missionCompleted) return;
    const auto definition = edible->EdibleDefinition();
    if (!definition || definition->id != targetEdible) return;
    Engine::Image* original = edibleCollectedEffect.Get();
    Engine::RectTransform* parent = effectParent.Get();
    if (original == nullptr || parent == nullptr) {
        // No flight to show: the swallow counts at once.
        OnIconLanded(nullptr);
        return;
    }
    Engine::Image* flying = Engine::Object::Instantiate(original, parent);
    const std::shared_ptr<Database> db = database ? database : Database::Shared();
    flying->SetSprite(FindIcon(definition->icon, db.get()));
    // The icon starts transparent and fades in over 0.6 seconds, so it is fully visible before the
    // 0.89 second flight ends.
    flying->SetColor(Engine::Color(1, 1, 1, 0));
    Engine::RectTransform* rect = flying->rectTransform();
    Engine::Vector3 ground = edible->transform()->position();
    // The flight starts on the y = 0 plane whatever the edible's height: one at (3, -2, 5) starts
    // from the screen point of (3, 0, 5).
    ground.y = 0.0f;
    Hud::PlaceAtScreenPointOf(rect, ground);
    flying->gameObject()->SetActive(true);
    Sdk::Tween::Fade(flying, 1.0f, 0.6f);
    // Each icon gets its own jump power, so several swallowed together follow different arcs.
    const int power = Engine::Random::Range(-600, 20);
    const Engine::Ref<MissionUIElement> self(this);
    const Engine::Ref<Engine::GameObject> go(flying->gameObject());
    // Both objects are held by Ref, as either may be destroyed during the flight. If the element
    // is gone, the icon has to be destroyed here because OnIconLanded will not run; if only the
    // icon is gone, the landing still counts.
    Sdk::Tween::LocalJump(rect, Engine::Vector3::zero(), static_cast<float>(power), kFlight).OnComplete([self, go] {
        if (MissionUIElement* element = self.Get()) element->OnIconLanded(go.Get());
        else if (Engine::GameObject* g = go.Get()) Engine::Object::Destroy(g);
    });
    // At quality level 0 the icon flies at its full size. Above that it grows from nothing over
    // the whole flight, along `scaleEffectCurve`.
    if (Hud::QualityLevel() > 0) {
        rect->SetLocalScale(Engine::Vector3::zero());
        Sdk::Tween::Scale(rect, 1.0f, kFlight).SetEase(scaleEffectCurve);
    }
}

// Also called with null when there is no icon to fly, in which case there is nothing to destroy
// and the rest runs as usual.
void MissionUIElement::OnIconLanded(Engine::GameObject* flying) {
    if (Engine::Image* back = bg.Get()) {
        Engine::Transform* t = back->transform();
        // Landings can come faster than the 0.2 second pulse. Stopping the old one and going back
        // to scale one keeps pulses from starting at an enlarged size.
        Tweens::Kill(t);
        t->SetLocalScale(Engine::Vector3::one());
        const Engine::Ref<Engine::Transform> ref(t);
        Sdk::Tween::Scale(t, 1.2f, 0.1f).OnComplete([ref] {
            if (Engine::Transform* b = ref.Get()) Sdk::Tween::Scale(b, 1.0f, 0.1f);
        });
    }
    if (Engine::ParticleSystem* particle = collectParticle.Get()) particle->Play();
    currentAmount += 1;
    UpdateText();
    if (flying) Engine::Object::Destroy(flying);
    if (currentAmount >= targetAmount) {
        // A landing after completion updates the count and the pulse but must not start the
        // sequence again, and it makes no collect sound. The landing that completes the mission
        // goes on to the sound below.
        if (missionCompleted) return;
        missionCompleted = true;
        PlayVisual();
    }
    if (canPlaySFX) {
        const AudioLibrary& library = audioLibrary ? *audioLibrary : AudioLibrary::Shared();
        AudioLibrary::PlayClipAtPoint(library.missionCollectSound, CameraPosition(), 0.3f);
        StartCoroutine(IE_DecreaseSFXDelayTimer());
    }
}

// Mutes the collect sound for 0.08 seconds, so a burst of icons does not stack the same clip on
// itself.
Engine::IEnumerator MissionUIElement::IE_DecreaseSFXDelayTimer() {
    canPlaySFX = false;
    co_yield Engine::WaitForSeconds(0.08f);
    canPlaySFX = true;
}

void MissionUIElement::PlayVisual() { StartCoroutine(IE_CompleteMission()); }

// The waits before `onMissionCompleted` add up to about 1.9 seconds: 0.3 and 0.15 at the start,
// 0.55 of swinging, 0.1, a flip of 0.5 and a last 0.3.
Engine::IEnumerator MissionUIElement::IE_CompleteMission() {
    co_yield Engine::WaitForSeconds(0.3f);
    const AudioLibrary& library = audioLibrary ? *audioLibrary : AudioLibrary::Shared();
    AudioLibrary::PlayClipAtPoint(library.missionCompleteSound, CameraPosition(), 1.0f);
    // A canvas with its own sorting order draws the enlarged element over its neighbours instead
    // of in sibling order.
    auto* canvas = GetComponent<Engine::Canvas>();
    if (canvas == nullptr) canvas = gameObject()->AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 5;
    Sdk::Tween::Scale(transform(), 1.3f, 0.23f);
    co_yield Engine::WaitForSeconds(0.15f);

    if (Engine::TextLabel* text = missionDes.Get()) text->gameObject()->SetActive(false);
    if (Engine::GameObject* tick = checkmark.Get()) {
        tick->SetActive(true);
        Sdk::Tween::PunchScale(tick->transform(), Engine::Vector3(1.2f, 1.2f, 1.2f), 0.12f, 10, 1.0f);
    }
    co_yield Turn(transform(), Engine::Vector3(0, 0, 8.0f), 0.11f);
    // This swing covers 16 degrees, twice the first one, so it takes twice the time to keep the
    // same speed.
    co_yield Turn(transform(), Engine::Vector3(0, 0, -8.0f), 0.22f);
    co_yield Turn(transform(), Engine::Vector3::zero(), 0.22f);
    co_yield Engine::WaitForSeconds(0.1f);
    co_yield IE_Flip(1.0f, true);
    co_yield Engine::WaitForSeconds(0.3f);

    // Reported before the fade, so the box counts this mission while the element is still
    // shrinking away.
    if (onMissionCompleted) onMissionCompleted();
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    Sdk::Tween::Fade(group, 0.0f, 0.35f);
    Sdk::Tween::Scale(transform(), 1.0f, 0.15f);
    const Engine::Ref<Engine::GameObject> self(gameObject());
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()))
        Sdk::Tween::SizeDelta(rect, Engine::Vector2(0, 0), 0.35f).OnComplete([self] {
            // The element is switched off only once the shrink ends. The Ref covers its being
            // destroyed by a new mission set within those 0.35 seconds.
            if (Engine::GameObject* go = self.Get()) go->SetActive(false);
        });
}

// At 90 degrees about the y axis the element is edge-on and cannot be seen, so the pictures are
// swapped there. The done visual goes on, off and on again over three half turns, and the icon is
// hidden at the last one. `k` scales each time; with `swap` false it only turns.
Engine::IEnumerator MissionUIElement::IE_Flip(float k, bool swap) {
    Engine::Transform* t = transform();
    const Engine::Vector3 edge(0, 90.0f, 0), flat = Engine::Vector3::zero();
    co_yield Turn(t, edge, 0.12f * k);
    if (swap) Hud::SetActive(doneVisual.Get(), true);
    co_yield Turn(t, flat, 0.1f * k);
    co_yield Turn(t, edge, 0.09f * k);
    if (swap) Hud::SetActive(doneVisual.Get(), false);
    co_yield Turn(t, flat, 0.07f * k);
    co_yield Turn(t, edge, 0.06f * k);
    if (swap) {
        Hud::SetActive(doneVisual.Get(), true);
        if (Engine::Image* image = icon.Get()) image->gameObject()->SetActive(false);
    }
    co_yield Turn(t, flat, 0.06f * k);
}

// --- MissionBox ---------------------------------------------------------------------------------------------

void MissionBox::OnRemap(const Engine::RefRemap& remap) {
    remap(missionUIElementPrefab);
    remap(missionUIElementParent);
    remap(spawnedMissionUIElements);
}

void MissionBox::Awake() {
    // The listener captures `this`, so OnDestroy must remove it with the token kept here.
    if (missionSetEvent) m_token = missionSetEvent->AddListener([this](const MissionSet& set) { LoadMission(set); });
}

void MissionBox::OnDestroy() {
    if (missionSetEvent) missionSetEvent->RemoveListener(m_token);
}

void MissionBox::LoadMission(const MissionSet& set) {
    for (auto& ref : spawnedMissionUIElements)
        if (MissionUIElement* old = ref.Get()) {
            // Gone for good: neither its sequence nor a swallow this frame may count for the new set.
            old->onMissionCompleted = nullptr;
            old->gameObject()->SetActive(false);
            Engine::Object::Destroy(old->gameObject());
        }
    spawnedMissionUIElements.clear();
    // Set before any element exists and includes missions that are already done, since each of
    // them also plays its sequence and counts down.
    missionInProgress = static_cast<int>(set.missions.size());
    const MissionUIElement* original = missionUIElementPrefab.Get();
    if (original == nullptr) return;
    for (std::size_t i = 0; i < set.missions.size(); ++i) {
        MissionUIElement* element = Engine::Object::Instantiate(original, missionUIElementParent.Get());
        element->gameObject()->SetName("Mission" + std::to_string(i));
        element->SetMission(set.missions[i]);
        // The copy is still inactive at this point, so the search has to include inactive objects.
        // The delays grow by 0.2 per element: 2.0, 2.2, 2.4 seconds.
        if (auto* appear = element->GetComponentInChildren<Fendrel::Runtime::UI::UIAppearFromSide>(true))
            appear->SetDelay(2.0f + 0.2f * static_cast<float>(i));
        element->gameObject()->SetActive(true);
        spawnedMissionUIElements.emplace_back(element);
        const Engine::Ref<MissionBox> self(this);
        element->onMissionCompleted = [self] {
            if (MissionBox* box = self.Get()) box->OnMissionComplete();
        };
        // A mission asking for nothing is done from the start; it still plays its sequence and counts down.
        if (MissionManager::IsDone(set.missions[i])) {
            // Marking it completed makes CheckMission ignore further swallows. The sequence is
            // started only now because the object must be active to run a coroutine and the
            // callback must already be set.
            element->missionCompleted = true;
            element->PlayVisual();
        }
    }
}

void MissionBox::OnMissionComplete() {
    // With three missions this goes 3, 2, 1, 0, and only the last call raises the event.
    missionInProgress -= 1;
    if (missionInProgress <= 0 && onMissionSetComplete) onMissionSetComplete->Raise();
}

} // namespace Quenza::Gulmora
