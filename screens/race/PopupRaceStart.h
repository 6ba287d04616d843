#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"

namespace LiveOps::UI {

/// The race's join popup: the race week's countdown, the goal of the next round (or the place the last
/// round was won with), and Join, which opens the race screen and so starts a round.
class PopupRaceStart : public Engine::Cloneable<PopupRaceStart, Zandu::UI::PanelController> {
public:
    Engine::Ref<Engine::TextLabel> m_txtDuration;
    Engine::Ref<Zandu::UI::JustButton> m_btnJoin;
    Engine::Ref<Engine::TextLabel> m_txtMessage;
    /// Seconds until the race week ends (local clock), counted down once a second.
    int m_duration = 0;

    PopupRaceStart() = default;
    PopupRaceStart(const PopupRaceStart& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Sets the week's time left and the message.
    void UpdateMessage();

protected:
    void Start() override;
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;

private:
    Engine::IEnumerator IECountdown();
};

} // namespace LiveOps::UI
