#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/controls/JustButton.h"

namespace Zandu::Example::UI {

/// The bar of buttons that opens the panels.
class ControlsHUD : public Engine::MonoBehaviour {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnPanel1, m_btnPanel2, m_btnPanel3, m_btnPanel4, m_btnPanel5, m_btnDataDemo;

protected:
    void Start() override;
};

} // namespace Zandu::Example::UI
