/*
 * Fills a standings row from a record, either pushed in through SetData or pulled through
 * onSetData when the row's content is updated. Both ways end in SetData, which keeps a copy and
 * writes to whichever widgets are set. Copying a row takes two steps: the constructor copies the
 * references, and OnRemap then passes the widget references through the remap.
 */
#include "screens/leaderboard/LeaderboardRecordView.h"

#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::UI {

// A new field has to be added to this list by hand, and a new widget reference to OnRemap as well,
// or the copy would go on pointing at the source row's widget. The medal sprites are shared
// between copies and need no remap.
LeaderboardRecordView::LeaderboardRecordView(const LeaderboardRecordView& other)
    : Cloneable(other), m_imgRankIcon(other.m_imgRankIcon), m_sptRanks(other.m_sptRanks),
      m_txtRank(other.m_txtRank), m_txtName(other.m_txtName), m_txtScore(other.m_txtScore),
      m_highlight(other.m_highlight), m_imgAvatarFrame(other.m_imgAvatarFrame), m_imgAvatar(other.m_imgAvatar),
      Data(other.Data), onSetData(other.onSetData) {}

void LeaderboardRecordView::OnRemap(const Engine::RefRemap& remap) {
    OptimizedScrollItem::OnRemap(remap);
    remap(m_imgRankIcon);
    remap(m_txtRank);
    remap(m_txtName);
    remap(m_txtScore);
    remap(m_highlight);
    remap(m_imgAvatarFrame);
    remap(m_imgAvatar);
}

void LeaderboardRecordView::SetData(const Data::LeaderboardRecordData& record) {
    Data = record;
    const int rank = record.Rank;
    if (Engine::TextLabel* text = m_txtRank.Get()) text->SetText(std::to_string(rank));
    if (Engine::Image* icon = m_imgRankIcon.Get()) {
        // Place 2 takes the sprite at index 1. Place 3 with only two sprites set, or place 0,
        // falls back to the number.
        const bool medal = rank >= 1 && rank <= 3 && static_cast<std::size_t>(rank) <= m_sptRanks.size();
        if (medal) icon->SetSprite(m_sptRanks[static_cast<std::size_t>(rank - 1)]);
        icon->gameObject()->SetActive(medal);
        // The number stands in for the medal below the podium.
        if (Engine::TextLabel* text = m_txtRank.Get()) text->gameObject()->SetActive(!medal);
    }
    if (Engine::TextLabel* text = m_txtName.Get()) text->SetText(record.Name());
    if (Engine::TextLabel* text = m_txtScore.Get()) text->SetText(std::to_string(record.Score()));
    if (Engine::GameObject* mark = m_highlight.Get()) mark->SetActive(record.IsMyRecord());
    if (const Config::AssetsCollection* assets = Config::AssetsCollection::Instance()) {
        if (Engine::Image* image = m_imgAvatar.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.avatars, record.Avatar())) image->SetSprite(sprite);
        if (Engine::Image* image = m_imgAvatarFrame.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.smallFrames, record.AvatarFrame())) image->SetSprite(sprite);
    }
}

void LeaderboardRecordView::OnUpdateContent() {
    if (!onSetData) return;
    // The pointer is used only during this call, since SetData copies the record. Null, as an
    // empty list gives, leaves the row as it was.
    if (const Data::LeaderboardRecordData* record = onSetData()) SetData(*record);
}

} // namespace LiveOps::UI
