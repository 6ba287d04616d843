#pragma once

#include "screens/offers/SpecialOfferButton.h"

namespace Engine {
class Image;
}

namespace LiveOps::UI {

/// The skin pack's offer button: the offer button showing the pack's skin.
class SkinPackButton : public SpecialOfferButton {
public:
    Engine::Ref<Engine::Image> m_imgSkin;

    void Validate() override;
};

} // namespace LiveOps::UI
