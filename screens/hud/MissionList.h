#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimationCurve.h"
#include "game/play/StageRecords.h"

namespace Engine {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class TextLabel;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora {

class AudioLibrary;
class Database;
struct EdibleEatenEvent;

/// One mission of the list: the edible's icon and the count still needed. It counts the swallowed edibles
/// itself as their icons land, and plays a completion sequence whose end it reports on `onMissionCompleted`.
class MissionUIElement : public Engine::Cloneable<MissionUIElement, Engine::MonoBehaviour> {
public:
    /// Seconds of an icon's flight.
    static constexpr float kFlight = 0.89f;

    Engine::Ref<Engine::TextLabel> missionDes;          ///< the count left
    Engine::Ref<Engine::Image> edibleCollectedEffect;   ///< template of the flying icon (inactive)
    Engine::Ref<Engine::Image> icon, bg;
    Engine::Ref<Engine::GameObject> doneVisual, checkmark;
    Engine::Ref<Engine::RectTransform> effectParent;    ///< flying icons land at its origin
    Engine::AnimationCurve scaleEffectCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    AudioLibrary* audioLibrary = nullptr;               ///< the clips (none: the shared library)
    Engine::Ref<Engine::ParticleSystem> collectParticle;
    std::shared_ptr<Database> database;                 ///< the edible dictionary (none: the shared one)
    std::function<void()> onMissionCompleted;           ///< the end of the completion sequence

    std::string targetEdible;
    int currentAmount = 0;
    int targetAmount = 0;
    bool missionCompleted = false;
    bool canPlaySFX = true;

    /// Takes the mission, its icon and text, and starts hearing swallows.
    void SetMission(const RecipeItem& mission);
    /// The count left, or "0" past the target.
    void UpdateText();
    /// A swallow: a matching edible of an unfinished mission flies its icon in.
    void CheckMission(const EdibleEatenEvent& e);
    /// Starts the completion sequence.
    void PlayVisual();

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    void OnIconLanded(Engine::GameObject* flying);
    Engine::IEnumerator IE_CompleteMission();
    Engine::IEnumerator IE_Flip(float speedScale, bool visualSwap);
    Engine::IEnumerator IE_DecreaseSFXDelayTimer();
    bool m_listening = false;
};

/// The stage's mission list: one element per mission of the set it hears, appearing one after another; it
/// raises `onMissionSetComplete` when the last element's completion sequence ends.
class MissionBox : public Engine::Cloneable<MissionBox, Engine::MonoBehaviour> {
public:
    Engine::Ref<MissionUIElement> missionUIElementPrefab;   ///< template (inactive)
    Engine::Ref<Engine::Transform> missionUIElementParent;
    std::shared_ptr<ScriptableEventMissionSet> missionSetEvent;
    std::shared_ptr<ScriptableEventNoParam> onMissionSetComplete;
    std::vector<Engine::Ref<MissionUIElement>> spawnedMissionUIElements;
    int missionInProgress = 0;

    /// Replaces the elements by one per mission of `set`.
    void LoadMission(const MissionSet& set);
    /// One mission's sequence ended; the last one raises `onMissionSetComplete`.
    void OnMissionComplete();

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int m_token = 0;
};

} // namespace Quenza::Gulmora
