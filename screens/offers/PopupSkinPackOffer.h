#pragma once

#include "screens/offers/PopupSpecialOffer.h"

namespace Engine {
class Image;
}

namespace LiveOps::UI {

/// The skin pack's offer: the special offer with its skin shown large and small and named.
class PopupSkinPackOffer : public Engine::Cloneable<PopupSkinPackOffer, PopupSpecialOffer> {
public:
    Engine::Ref<Engine::Image> m_imgSkinBig;
    Engine::Ref<Engine::Image> m_imgSkinSmall;
    Engine::Ref<Engine::TextLabel> m_txtSkinName;

    PopupSkinPackOffer() = default;
    PopupSkinPackOffer(const PopupSkinPackOffer& other);
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    /// The offer's contents, then the pack's skin (the last one, when it has several).
    void Fill() override;
};

} // namespace LiveOps::UI
