#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/models/CompetitionData.h"

namespace LiveOps::UI {

/// One participant of a competition strip: the medal of places 1 to 3, name, score, avatar in its small
/// frame, and a toggle that is on for the player's own row.
class ParticipantRecordUI : public Engine::Cloneable<ParticipantRecordUI, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> m_imgRank;
    std::vector<std::shared_ptr<Engine::Sprite>> m_sptRanks;  ///< medals of places 1, 2, 3
    Engine::Ref<Engine::TextLabel> m_txtName;
    Engine::Ref<Engine::TextLabel> m_txtScore;
    Engine::Ref<Zandu::UI::JustToggle> m_togMyRecord;       ///< on for the own row
    Engine::Ref<Engine::Image> m_imgAvatar;
    Engine::Ref<Engine::Image> m_imgAvatarFrame;

    ParticipantRecordUI() = default;
    ParticipantRecordUI(const ParticipantRecordUI& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Fills the row from `record`; `isMyRecord` marks it as the player's.
    void Init(const Data::LeaderboardRecordData& record, bool isMyRecord);
};

/// Builds one participant card of a competition strip under `parent` (inactive: the strip copies it per
/// participant): the own-record mark, the avatar in its frame, the place's medal from `ranks` (`rankSize` wide), the
/// name and the score.
ParticipantRecordUI* BuildParticipantRecordCard(Engine::Transform* parent, Engine::Vector2 size,
                                                const std::vector<std::shared_ptr<Engine::Sprite>>& ranks, float rankSize);

} // namespace LiveOps::UI
