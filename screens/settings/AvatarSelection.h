#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Zandu::UI {
class JustToggle;
}

namespace LiveOps::UI {

/// One entry of the profile editor's avatar chooser: a picture, a marker of the saved choice and a toggle
/// that is on for the entry being chosen. Every change of the toggle, on or off, calls the callback.
class AvatarSelection : public Engine::Cloneable<AvatarSelection, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> m_img;               ///< the picture
    Engine::Ref<Engine::Image> m_imgActivated;      ///< marks the saved choice
    Engine::Ref<Zandu::UI::JustToggle> m_togSelect; ///< on for the entry being chosen
    int32_t Index = 0;                              ///< the picture's position in its list

    /// Sets the index, the picture, the marker and the toggle (both to `isActivated`) and keeps the callback.
    void Init(std::shared_ptr<Engine::Sprite> sprite, bool isActivated, int32_t index,
              std::function<void(AvatarSelection&)> onSelected);
    /// Shows or hides the marker only.
    void Select(bool selected);
    /// The toggle's state.
    bool IsSelected() const;
    /// Sets the toggle without calling the callback.
    void IsSelected(bool value);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;

private:
    std::function<void(AvatarSelection&)> m_onSelect;
    bool m_listening = false;
};

/// An entry of the frame chooser; a type of its own so that the two choosers keep separate pools.
class FrameSelection : public Engine::Cloneable<FrameSelection, AvatarSelection> {};

} // namespace LiveOps::UI
