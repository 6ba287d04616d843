#include "screens/race/ParticipantRecordUI.h"

#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::UI {

ParticipantRecordUI::ParticipantRecordUI(const ParticipantRecordUI& other)
    : Cloneable(other), m_imgRank(other.m_imgRank), m_sptRanks(other.m_sptRanks), m_txtName(other.m_txtName),
      m_txtScore(other.m_txtScore), m_togMyRecord(other.m_togMyRecord), m_imgAvatar(other.m_imgAvatar),
      m_imgAvatarFrame(other.m_imgAvatarFrame) {}

void ParticipantRecordUI::OnRemap(const Engine::RefRemap& remap) {
    remap(m_imgRank);
    remap(m_txtName);
    remap(m_txtScore);
    remap(m_togMyRecord);
    remap(m_imgAvatar);
    remap(m_imgAvatarFrame);
}

void ParticipantRecordUI::Init(const Data::LeaderboardRecordData& record, bool isMyRecord) {
    const int rank = record.Rank;
    if (Engine::Image* icon = m_imgRank.Get()) {
        const bool medal = rank >= 1 && rank <= 3 && static_cast<std::size_t>(rank) <= m_sptRanks.size();
        if (medal) icon->SetSprite(m_sptRanks[static_cast<std::size_t>(rank - 1)]);
        icon->gameObject()->SetActive(medal);
    }
    if (Engine::TextLabel* text = m_txtName.Get()) text->SetText(record.Name());
    if (Engine::TextLabel* text = m_txtScore.Get()) text->SetText(std::to_string(record.Score()));
    if (Zandu::UI::JustToggle* mine = m_togMyRecord.Get()) mine->IsOn(isMyRecord);
    if (const Config::AssetsCollection* assets = Config::AssetsCollection::Instance()) {
        if (Engine::Image* image = m_imgAvatar.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.avatars, record.Avatar())) image->SetSprite(sprite);
        if (Engine::Image* image = m_imgAvatarFrame.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.smallFrames, record.AvatarFrame())) image->SetSprite(sprite);
    }
}

} // namespace LiveOps::UI
