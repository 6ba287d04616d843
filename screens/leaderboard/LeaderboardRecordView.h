#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/scroll/OptimizedScrollItem.h"
#include "liveops/models/CompetitionData.h"

namespace LiveOps::UI {

/// Gives a recycled row the record of its current index.
using SetLeaderboardRecordData = std::function<const Data::LeaderboardRecordData*()>;

/// One row of a standings list: rank (a medal for places 1 to 3), name, score, avatar in its small frame, and
/// a mark on the player's own row. In a recycling list the row fills itself from `onSetData` whenever the
/// list moves it to another index.
class LeaderboardRecordView : public Engine::Cloneable<LeaderboardRecordView, Zandu::UI::OptimizedScrollItem> {
public:
    Engine::Ref<Engine::Image> m_imgRankIcon;                  ///< the medal of places 1 to 3
    std::vector<std::shared_ptr<Engine::Sprite>> m_sptRanks;   ///< medals of places 1, 2, 3
    Engine::Ref<Engine::TextLabel> m_txtRank;                  ///< the place as a number
    Engine::Ref<Engine::TextLabel> m_txtName;
    Engine::Ref<Engine::TextLabel> m_txtScore;
    Engine::Ref<Engine::GameObject> m_highlight;               ///< the own-row mark (optional)
    Engine::Ref<Engine::Image> m_imgAvatarFrame;
    Engine::Ref<Engine::Image> m_imgAvatar;
    /// The record shown (a copy: the lists it comes from are rebuilt on a level change).
    Data::LeaderboardRecordData Data;
    /// Supplies the record of the row's current index; unset for a row outside a list.
    SetLeaderboardRecordData onSetData;

    LeaderboardRecordView() = default;
    LeaderboardRecordView(const LeaderboardRecordView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Fills the row from `record`.
    void SetData(const Data::LeaderboardRecordData& record);

protected:
    void OnUpdateContent() override;
};

} // namespace LiveOps::UI
