#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/scroll/SnapScrollItem.h"

namespace Engine {
class CanvasGroup;
class Image;
class Sprite;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class HorizontalSnapScrollView;
}

namespace LiveOps::UI {
class ShopItemBase;
}

namespace LiveOps::Data {
class PlayerModel;
}

namespace Quenza::Gulmora {

class StageLosePanel;

/// A page of the lose screen's pack carousel; its content is fixed, so a refresh has nothing to do.
class SnapScrollLoseOfferItem : public Engine::Cloneable<SnapScrollLoseOfferItem, Zandu::UI::SnapScrollItem> {
public:
    void Refresh() override {}
};

/// The store packs offered on the lose screen, one page each with a dot. Shortly after it is shown it picks
/// the no-ads pack while that is still for sale (else the premium pack), focuses the beginner pack when it is
/// for sale (else the first page) and fades in. Buying the premium or no-ads pack plays on with 95 s more.
class StageLoseIAPOfferManager : public Engine::Cloneable<StageLoseIAPOfferManager, Engine::MonoBehaviour> {
public:
    /// Seconds the stage runs on after a carousel purchase.
    static constexpr int kPlayOnSeconds = 95;
    /// Seconds from enabling to `Init`, and from `MoveFocus` to the fade-in, and the fade's length.
    static constexpr float kInitDelay = 0.1f, kFadeDelay = 0.7f, kFadeDuration = 0.5f;

    std::shared_ptr<Engine::Sprite> indicatorActive, indicatorInactive;
    std::vector<Engine::Ref<Engine::Image>> indicatorList; ///< one dot per pack
    Engine::Ref<Zandu::UI::HorizontalSnapScrollView> snapScrollView;
    Engine::Ref<LiveOps::UI::ShopItemBase> premiumPack, noAdsPack, beginnerPack;
    Engine::Ref<StageLosePanel> stageLosePanel;
    Engine::Ref<Engine::CanvasGroup> canvasGroup; ///< the carousel's alpha
    bool inited = false;

    StageLoseIAPOfferManager() = default;
    /// Copies the settings, not the state.
    StageLoseIAPOfferManager(const StageLoseIAPOfferManager& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Hides the carousel, picks no-ads or premium by availability, re-validates the pages and focuses.
    void Init();
    /// Jumps to the beginner pack when it is for sale, else to the first page, and fades the carousel in.
    void MoveFocus();
    /// Lights the dot of the page at `index` and dims the others.
    void OnItemChange(int index);
    /// Plays on with `kPlayOnSeconds` more.
    void PlayOn();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_indexToken = -1;
    int m_buyTokens[2] = {-1, -1};
};

/// Builds the carousel under `parent` (a 440 x 230 node is made at `position`): a clipped snap view with the
/// premium ("mega_pack"), no-ads ("no_ads_pack") and beginner ("beginner_pack") pages and their dots, wired
/// to `panel`. Purchases go through the purchase service with the placement "lose_offer"; `player` is the
/// model whose bought packs decide what is for sale (null: the save collection's).
StageLoseIAPOfferManager* BuildLoseOfferCarousel(Engine::Transform* parent, StageLosePanel* panel,
                                                 LiveOps::Data::PlayerModel* player = nullptr);

} // namespace Quenza::Gulmora
