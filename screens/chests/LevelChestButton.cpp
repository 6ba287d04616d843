/*
 * Feeds the shared chest button from the level chests in the save. Pressing tries the claim and
 * passes its outcome on; refreshing turns the stage and the two neighbouring chest points into a
 * fill.
 */
#include "screens/chests/LevelChestButton.h"

#include "liveops/models/SaveDataCollection.h"
#include "screens/chests/PopupChestInfo.h"

namespace LiveOps::UI {

void LevelChestButton::OnRemap(const Engine::RefRemap& remap) {
    ChestButton::OnRemap(remap);
    remap(m_popupLevelChestInfo);
}

void LevelChestButton::BtnShowPopup_Pressed() {
    auto* saves = Data::SaveDataCollection::Instance();
    if (saves == nullptr) return;
    int32_t milestone = 0;
    const auto rewards = saves->reward.ClaimLevelChest(milestone);
    ShowClaimOrInfo(rewards, milestone, m_popupLevelChestInfo.Get(), kPlacement);
}

void LevelChestButton::Refresh() {
    auto* saves = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    if (player == nullptr) return;
    const auto [current, next] = saves->reward.GetCurrentLevelChests();
    float fill = 0.0f;
    // With chests at 10 and 20 and stage 15 the fill is 5 / 10 = 0.5. With no next chest the old
    // range stays and the bar drops to empty.
    if (next) {
        m_maxValue = next->point;
        m_offset = current ? current->point : 0;
        m_value = player->GetCurrentStage();
        fill = m_maxValue > m_offset ? static_cast<float>(m_value - m_offset) / static_cast<float>(m_maxValue - m_offset) : 0.0f;
    }
    SetFillAmount(fill);
    m_processingValue = 0;
}

} // namespace LiveOps::UI
