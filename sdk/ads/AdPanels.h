#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Sdk::Ads {

/// The simulated ad network in a window: a full-screen panel for each interstitial, rewarded and app-open ad (a
/// test-ad picture, the SDK's name, a countdown and a close button; clicking the picture clicks the ad), the banner
/// at the bottom, the consent form and the toasts. It reads the network each frame; it is never made headless.
class AdPanels : public Engine::MonoBehaviour {
public:
    /// Builds the panels on their own canvas above every other, once per run, when a visible window is open.
    static void InstallIfWindowed();

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> m_fullScreen, m_banner, m_toast, m_consent;
    Engine::Ref<Engine::TextLabel> m_title, m_countdown, m_closeLabel, m_bannerText, m_toastText;
};

} // namespace Sdk::Ads
