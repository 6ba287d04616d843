/*
 * Fills a podium place from a record or, without one, with placeholder texts, and remembers the
 * place's rank. That rank is the link to the reward button: a press looks it up in the configured
 * weekly rewards and opens a box at the button. SetData therefore has to run before a press can
 * find the reward of the place shown.
 */
#include "screens/leaderboard/LeaderboardTopRecordView.h"

#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

void LeaderboardTopRecordView::Start() {
    // The button may hold this callback longer than the view exists, so it goes through a Ref and
    // does nothing once the view is gone.
    if (Zandu::UI::JustButton* button = m_btnShowReward.Get())
        button->onClick.Add([self = Engine::Ref<LeaderboardTopRecordView>(this)] {
            if (LeaderboardTopRecordView* view = self.Get()) view->ShowReward();
        });
}

void LeaderboardTopRecordView::SetData(const Data::LeaderboardRecordData* record) {
    // Without a record both indices are 0, so the pictures are looked up at entry 0 instead of
    // staying those of the previous holder.
    const int avatar = record ? record->Avatar() : 0;
    const int frame = record ? record->AvatarFrame() : 0;
    if (Engine::TextLabel* text = m_txtName.Get()) text->SetText(record ? record->Name() : kUnknownName);
    if (Engine::TextLabel* text = m_txtScore.Get())
        text->SetText(record ? "Level: " + std::to_string(record->Score()) : kUnknownScore);
    if (const Config::AssetsCollection* assets = Config::AssetsCollection::Instance()) {
        if (Engine::Image* image = m_imgAvatar.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.avatars, avatar)) image->SetSprite(sprite);
        if (Engine::Image* image = m_imgAvatarFrame.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.smallFrames, frame)) image->SetSprite(sprite);
    }
    if (Engine::GameObject* mark = m_imgSelected.Get()) mark->SetActive(record && record->IsMyRecord());
    m_rank = record ? record->Rank : 0;
}

void LeaderboardTopRecordView::ShowReward() {
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    MessagesManager* messages = MessagesManager::Instance();
    Zandu::UI::JustButton* button = m_btnShowReward.Get();
    if (config == nullptr || messages == nullptr || button == nullptr) return;
    for (const Config::CompetitiveRewardConfig& row : config->weeklyContestRws) {
        // The rows are searched by their rank field, so their order in the config does not matter,
        // and the first match wins. A place without a matching row opens nothing.
        if (row.rank != m_rank) continue;
        messages->ShowRewardsInfoBox(row.GetRewards(), dynamic_cast<Engine::RectTransform*>(button->transform()), true);
        return;
    }
}

} // namespace LiveOps::UI
