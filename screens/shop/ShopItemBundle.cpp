/*
 * Extends the store pack with a picture and an amount for each reward it can display. Start lets
 * the base class resolve the row and wire the purchase, then FillRewards puts the first reward in
 * the large display and the rest in small displays drawn from a pool. The grid is aligned last,
 * once the number of small displays is known.
 */
#include "screens/shop/ShopItemBundle.h"

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/layout/TableAlignment.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "framework/utilities/ComponentExtension.h"
#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::UI {

ShopItemBundle::ShopItemBundle(const ShopItemBundle& other)
    : Cloneable(other), m_iwtReward(other.m_iwtReward), m_iwtRewards(other.m_iwtRewards) {}

void ShopItemBundle::OnRemap(const Engine::RefRemap& remap) {
    ShopItemBase::OnRemap(remap);
    remap(m_iwtReward);
    for (auto& display : m_iwtRewards) remap(display);
}

std::string ShopItemBundle::RewardAmountText(const Config::RewardConfig& reward) {
    if (reward.rwType == IDs::RwType::r_NoAds) return "";
    // The value is in seconds: 5400 reads "1h 30m".
    if (reward.rwType == IDs::RwType::r_InfLiveDuration) return Zandu::TimeHelper::FormatDHMs(reward.rwValue, 2);
    return "x" + Engine::NumberFormat::ToString(reward.rwValue);
}

void ShopItemBundle::Start() {
    ShopItemBase::Start();
    // A bought limited bundle is hidden but keeps its contents filled; one without a row has none.
    if (Config() != nullptr) FillRewards();
}

void ShopItemBundle::FillRewards() {
    const Config::ShopItemConfig& config = *Config();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    // Displays of an earlier fill go back to the pool first, so that Obtain can hand them out
    // again.
    Zandu::ComponentExtension::Free(m_iwtRewards);
    Engine::Transform* pool = nullptr;
    if (!m_iwtRewards.empty() && m_iwtRewards.front()) pool = m_iwtRewards.front()->transform()->parent();
    m_smallDisplays = 0;
    const std::vector<Config::RewardConfig> rewards = config.GetRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const Config::RewardConfig& reward = rewards[i];
        std::shared_ptr<Engine::Sprite> icon = assets ? assets->GetRewardIcon(reward) : nullptr;
        if (i == 0) {
            Zandu::UI::ImageWithTextTMP* big = m_iwtReward.Get();
            // Without a large display the first reward is left out; it does not move into the
            // grid.
            if (big == nullptr) continue;
            // A currency keeps the picture of the scene (a heap of coins), ad removal shows no amount.
            if (reward.rwType != IDs::RwType::r_Currency)
                if (Engine::Image* image = big->image()) image->SetSprite(icon);
            if (reward.rwType != IDs::RwType::r_NoAds)
                if (Engine::TextLabel* label = big->label()) label->SetText(RewardAmountText(reward));
            continue;
        }
        // With no template there is no parent to place small displays under, so the remaining
        // rewards are not shown.
        if (pool == nullptr) break;
        Zandu::UI::ImageWithTextTMP* small = Zandu::ComponentExtension::Obtain(m_iwtRewards, pool, std::nullopt);
        if (Engine::Image* image = small->image()) {
            image->SetSprite(icon);
            Zandu::ComponentExtension::SetNativeSize(image, Engine::Vector2(kSmallIconSize, kSmallIconSize));
        }
        if (Engine::TextLabel* label = small->label()) label->SetText(RewardAmountText(reward));
        small->gameObject()->SetActive(true);
        ++m_smallDisplays;
    }
    if (pool != nullptr)
        if (auto* table = pool->GetComponent<Zandu::UI::TableAlignmentUI>()) {
            // Eight rewards leave seven small displays, which gives four columns in rows of 4 and
            // 3; six small ones give two rows of 3. The column count must be set before Align uses
            // it.
            table->maxColumn = m_smallDisplays < 7 ? 3 : 4;
            table->Align();
        }
}

} // namespace LiveOps::UI
