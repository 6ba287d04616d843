#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/shop/ShopItemBase.h"

namespace Zandu::UI {
class ImageWithTextTMP;
}

namespace LiveOps::UI {

/// A store pack of several rewards: the first one large, the others in a grid of small displays (three a
/// row, four from seven on). Bought like any pack; a bought limited bundle hides in every shop.
class ShopItemBundle : public Engine::Cloneable<ShopItemBundle, ShopItemBase> {
public:
    /// Side cap of a small display's icon, canvas units.
    static constexpr float kSmallIconSize = 110.0f;

    /// The large display of the first reward; may be absent.
    Engine::Ref<Zandu::UI::ImageWithTextTMP> m_iwtReward;
    /// The small displays; element 0 is the template whose parent holds the pool (with a table layout).
    std::vector<Engine::Ref<Zandu::UI::ImageWithTextTMP>> m_iwtRewards;

    ShopItemBundle() = default;
    ShopItemBundle(const ShopItemBundle& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// "x500", "x1.5"; nothing for ad removal; "1h 30m" for infinite-lives seconds.
    static std::string RewardAmountText(const Config::RewardConfig& reward);
    /// The small displays filled by the last fill.
    int SmallDisplays() const { return m_smallDisplays; }

protected:
    void Start() override;

private:
    void FillRewards();
    int m_smallDisplays = 0;
};

} // namespace LiveOps::UI
