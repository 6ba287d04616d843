#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"

namespace LiveOps::UI {

/// The look the competition entry buttons share: a grey tone over the whole button while it is locked, a
/// badge when a new period can start, and a status box (countdown, "Finished", "Unlock Lv N").
struct FeatureButtonLook {
    Engine::Ref<Engine::GameObject> toneRoot;  ///< every graphic under it takes the grey tone
    Engine::Ref<Engine::GameObject> badge;     ///< shown when a new period can start
    Engine::Ref<Engine::TextLabel> status;     ///< the status text; its parent is the status box
    Engine::Ref<Engine::Image> icon;           ///< the button's picture
    std::shared_ptr<Engine::Sprite> iconSprite, greyIconSprite; ///< the picture in colour and in grey
    bool toned = false;                        ///< whether the grey tone is on

    /// Greys the button (the locked look) or gives it back its colours.
    void SetTone(bool on);
    /// Shows or hides the badge.
    void ShowBadge(bool on);
    /// Shows the status box with `text`, or hides it when `shown` is false.
    void ShowStatus(bool shown, const std::string& text = {});
    /// The locked look: grey, no badge, "Unlock Lv N" in the status box.
    void ShowLocked(int unlockLevel);
};

} // namespace LiveOps::UI
