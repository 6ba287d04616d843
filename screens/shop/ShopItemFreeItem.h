#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// The shop's free gift: a rewarded ad watched to its end grants one reward drawn by weight from the free
/// reward table, shown in the gift chest. It shows only while the design tables enable it; it has no count
/// or cool-down of its own, and its button is off while an ad it asked for runs.
class ShopItemFreeItem : public Engine::Cloneable<ShopItemFreeItem, Engine::MonoBehaviour> {
public:
    /// The rewarded ad's placement, also the gift chest's.
    static constexpr const char* kPlacement = "shop_free_item";
    /// The placement of the reward granted.
    static constexpr const char* kRewardPlacement = "ad_reward";

    Engine::Ref<Zandu::UI::JustButton> m_btnBuy;

    ShopItemFreeItem() = default;
    ShopItemFreeItem(const ShopItemFreeItem& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Asks for the rewarded ad.
    void BtnFree_Pressed();
    /// Whether an ad it asked for is still running.
    bool AdPending() const { return m_adPending; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    static void Granted();
    bool m_adPending = false;
};

} // namespace LiveOps::UI
