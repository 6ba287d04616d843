#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"

namespace Engine {
class GameObject;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
class PanelController;
} // namespace Zandu::UI

namespace LiveOps::UI {

/// The daily quests' button on the home screen, with a badge counting the chests ready to open. Below level
/// 25 it is greyed and a press says when it unlocks; from 25 a press opens the panel, and the button redraws
/// when the panel hides.
class DailyQuestButton : public Engine::Cloneable<DailyQuestButton, Engine::MonoBehaviour> {
public:
    /// The toast of a press below the unlock level, filled with it.
    static constexpr const char* kUnlockAt = "Unlock at Lv {0}";

    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;  ///< the button
    Engine::Ref<Engine::TextLabel> m_txtNotice;    ///< the count; its parent is the badge
    Engine::Ref<Engine::GameObject> m_uiEffect;    ///< what the grey tone covers while locked

    DailyQuestButton() = default;
    DailyQuestButton(const DailyQuestButton& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The tone and the badge from the level and the chests ready to open.
    void Refresh();
    /// What a press does.
    void Press();
    /// Whether the grey tone is on.
    bool Greyed() const { return m_greyed; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetGrey(bool grey);
    bool m_greyed = false;
    bool m_started = false;
    Engine::Ref<Zandu::UI::PanelController> m_watched; // the panel whose hide redraws the button
    Zandu::EventSubscription m_updated;
};

} // namespace LiveOps::UI
