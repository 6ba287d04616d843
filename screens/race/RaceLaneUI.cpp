#include "screens/race/RaceLaneUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/ui/UIChanges.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/race/PanelRace.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

using RaceState = Data::RaceRoundData::State_;
namespace Tween = Sdk::Tween;

RaceLaneUI::RaceLaneUI(const RaceLaneUI& other)
    : Cloneable(other), m_panelRace(other.m_panelRace), m_imgRank(other.m_imgRank), m_sptRanks(other.m_sptRanks),
      m_imgCar(other.m_imgCar), m_sptPlayerCar(other.m_sptPlayerCar), m_sptNpcCar(other.m_sptNpcCar), m_imgName(other.m_imgName),
      m_sptPlayerName(other.m_sptPlayerName), m_sptNpcName(other.m_sptNpcName), m_txtScore(other.m_txtScore),
      m_txtPlayerName(other.m_txtPlayerName), m_carStartPoint(other.m_carStartPoint), m_carGoalPoint(other.m_carGoalPoint),
      m_sptChests(other.m_sptChests), m_imgAvatar(other.m_imgAvatar), m_imgAvatarFrame(other.m_imgAvatarFrame),
      m_reward(other.m_reward), m_score(other.m_score), m_maxScore(other.m_maxScore), m_fillAmount(other.m_fillAmount) {}

void RaceLaneUI::OnRemap(const Engine::RefRemap& remap) {
    remap(m_panelRace);
    remap(m_imgRank);
    remap(m_imgCar);
    remap(m_imgName);
    remap(m_txtScore);
    remap(m_txtPlayerName);
    remap(m_carStartPoint);
    remap(m_carGoalPoint);
    remap(m_imgAvatar);
    remap(m_imgAvatarFrame);
    remap(m_reward.root);
    remap(m_reward.imgBg);
    remap(m_reward.btnClaim);
    remap(m_reward.imgChest);
    remap(m_reward.txtClaim);
    remap(m_reward.imgRank);
}

void RaceLaneUI::OnDestroy() { Tween::Tweens::Kill(GetInstanceID()); }

std::pair<std::shared_ptr<Engine::Sprite>, std::shared_ptr<Engine::Sprite>> RaceLaneUI::GetRankIcons(int rank) const {
    if (rank < 1 || rank > 3) return {};
    const auto at = static_cast<std::size_t>(rank - 1);
    return {at < m_sptRanks.size() ? m_sptRanks[at] : nullptr, at < m_sptChests.size() ? m_sptChests[at] : nullptr};
}

void RaceLaneUI::Init(const Data::LeaderboardRecordData& record, int maxScore) {
    const auto [rankSprite, chestSprite] = GetRankIcons(record.Rank);
    const bool mine = record.IsMyRecord();
    if (Engine::TextLabel* name = m_txtPlayerName.Get()) name->SetText(record.Name());
    if (Engine::Image* car = m_imgCar.Get()) car->SetSprite(mine ? m_sptPlayerCar : m_sptNpcCar);
    if (Engine::Image* plate = m_imgName.Get()) plate->SetSprite(mine ? m_sptPlayerName : m_sptNpcName);
    // A participant who has not scored yet shows no place, whatever the order says.
    if (Engine::Image* rank = m_imgRank.Get()) {
        if (rankSprite) rank->SetSprite(rankSprite);
        rank->gameObject()->SetActive(rankSprite != nullptr && record.Score() > 0);
    }
    if (const Config::AssetsCollection* assets = Config::AssetsCollection::Instance()) {
        if (Engine::Image* image = m_imgAvatar.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.avatars, record.Avatar())) image->SetSprite(sprite);
        if (Engine::Image* image = m_imgAvatarFrame.Get())
            if (auto sprite = Config::Avatar::At(assets->avatar.bigFrames, record.AvatarFrame())) image->SetSprite(sprite);
    }
    SetScore(record.Score(), maxScore);

    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    Data::CompetitionModel* model = saves ? &saves->competition : nullptr;
    const Data::RaceRoundData* round = model && model->data ? &model->data->race.round : nullptr;
    const RaceState state = round ? round->State() : RaceState::None;
    Engine::GameObject* slot = m_reward.root.Get();
    if (state == RaceState::None || state == RaceState::Racing) {
        if (slot) slot->SetActive(false);
        return;
    }
    const bool placed = record.Rank >= 1 && record.Rank <= 3;
    if (slot) slot->SetActive(placed);
    if (Engine::Image* icon = m_reward.imgRank.Get()) {
        if (rankSprite) icon->SetSprite(rankSprite);
        icon->gameObject()->SetActive(rankSprite != nullptr);
    }
    if (Engine::Image* chest = m_reward.imgChest.Get()) {
        if (chestSprite) chest->SetSprite(chestSprite);
        chest->gameObject()->SetActive(chestSprite != nullptr);
    }
    if (Engine::Image* bg = m_reward.imgBg.Get()) bg->SetSprite(mine ? m_reward.myRwBg : m_reward.otherRwBg);
    // Only the player's own place in the first three can be claimed, and only while the round awaits it.
    const bool claimable = mine && placed && state == RaceState::Finished;
    if (Engine::GameObject* text = m_reward.txtClaim.Get()) text->SetActive(claimable);
    if (Zandu::UI::JustButton* claim = m_reward.btnClaim.Get()) {
        claim->SetEnable(claimable);
        claim->onClick.Clear();
        const Engine::Ref<RaceLaneUI> self(this);
        const int roundId = round ? round->id : 0;
        claim->onClick.Add([self, roundId, record] {
            RaceLaneUI* lane = self.Get();
            if (lane == nullptr) return;
            if (PanelRace* panel = lane->m_panelRace.Get()) panel->ClaimRewards(roundId, record.Rank, record);
        });
    }
    // Showing a finished race to a player outside the first three closes the round.
    if (mine && !placed && model) model->EndRound();
}

void RaceLaneUI::PlaceCar(float amount) {
    Engine::RectTransform* start = m_carStartPoint.Get();
    Engine::RectTransform* goal = m_carGoalPoint.Get();
    Engine::Image* car = m_imgCar.Get();
    if (start == nullptr || goal == nullptr || car == nullptr) return;
    const float t = std::clamp(amount, 0.0f, 1.0f);
    // The car and both points lie in the lane with the same anchors, so the lerp of their anchored positions
    // is the lerp of their places on screen, and it holds before the canvas has laid the lane out.
    const Engine::Vector3 a = start->anchoredPosition3D(), b = goal->anchoredPosition3D();
    car->rectTransform()->SetAnchoredPosition3D(a + (b - a) * t);
    // The canvas's change tracking misses this move inside a panel copied from its template (the car would
    // be drawn where it stood), so the lane's canvas makes its quads again.
    Engine::UIChanges::Rewalk(Engine::UIChanges::DrawingCanvas(car->transform()), true);
}

void RaceLaneUI::SetScore(int score, int maxScore) {
    m_score = score;
    m_maxScore = maxScore;
    const float target = maxScore != 0 ? static_cast<float>(score) / static_cast<float>(maxScore) : 0.0f;
    const auto placeNow = [this, target, score] {
        m_fillAmount = target;
        PlaceCar(target);
        if (Engine::TextLabel* text = m_txtScore.Get()) text->SetText(std::to_string(score));
    };
    // A step of at most a hundredth of the track (or a lane back at the start) is not worth a drive.
    if (score <= 0 || std::fabs(m_fillAmount - target) <= 0.01f) {
        placeNow();
        return;
    }
    const int id = GetInstanceID();
    Tween::Tweens::Kill(id);
    // One second per whole track, never shorter than a tenth of a second.
    const float duration = std::max(std::fabs(target - m_fillAmount), 0.1f);
    const Engine::Ref<RaceLaneUI> self(this);
    Tween::Tweens::To([self] { return self ? self->m_fillAmount : 0.0f; },
                      [self](float value) {
                          RaceLaneUI* lane = self.Get();
                          if (lane == nullptr) return;
                          lane->m_fillAmount = value;
                          lane->PlaceCar(value);
                          if (Engine::TextLabel* text = lane->m_txtScore.Get())
                              text->SetText(std::to_string(Engine::Mathf::RoundToInt(value * static_cast<float>(lane->m_maxScore))));
                      },
                      target, duration)
        .SetEase(Tween::Ease::OutSine)
        .SetId(id)
        .SetTarget(this)
        .OnComplete([self, placeNow] {
            if (self) placeNow();
        });
}

} // namespace LiveOps::UI
