#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/models/CompetitionData.h"

namespace LiveOps::UI {

/// One of the weekly contest's podium places: name, "Level: {0}" score, avatar in its small frame, the own
/// mark, and a button that shows the place's reward in a tooltip.
class LeaderboardTopRecordView : public Engine::MonoBehaviour {
public:
    static constexpr const char* kUnknownName = "Unknown";
    static constexpr const char* kUnknownScore = "???";

    Engine::Ref<Engine::TextLabel> m_txtName;
    Engine::Ref<Engine::TextLabel> m_txtScore;
    Engine::Ref<Engine::Image> m_imgAvatarFrame;
    Engine::Ref<Engine::Image> m_imgAvatar;
    Engine::Ref<Engine::GameObject> m_imgSelected;  ///< the own mark
    Engine::Ref<Zandu::UI::JustButton> m_btnShowReward;
    /// The place shown; 0 while empty.
    int m_rank = 0;

    /// Fills the view from `record`; none gives the empty look (no one on that place yet).
    void SetData(const Data::LeaderboardRecordData* record);

protected:
    void Start() override;

private:
    void ShowReward();
};

} // namespace LiveOps::UI
