/*
 * Fills and builds the participant cards of a competition strip. The builder lays out one card,
 * wires its parts into the component and leaves it inactive as a template. Copies get their
 * references redirected by OnRemap, and Init then writes a participant's record into them. Init
 * checks each part before using it, so a card that lacks some of them still works.
 */
#include "screens/race/ParticipantRecordUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "liveops/assets/AssetsCollection.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI {

ParticipantRecordUI::ParticipantRecordUI(const ParticipantRecordUI& other)
    : Cloneable(other), m_imgRank(other.m_imgRank), m_sptRanks(other.m_sptRanks), m_txtName(other.m_txtName),
      m_txtScore(other.m_txtScore), m_togMyRecord(other.m_togMyRecord), m_imgAvatar(other.m_imgAvatar),
      m_imgAvatarFrame(other.m_imgAvatarFrame) {}

// The medal sprites are left out on purpose: they are shared pictures, not objects inside the
// card, so a copy goes on using the same ones.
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
        // The lower bound is tested before the cast, as a negative rank would turn into a huge
        // unsigned number. Rank 2 takes sprite 1; rank 0, rank 4 or a place without a sprite hides
        // the medal.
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

ParticipantRecordUI* BuildParticipantRecordCard(Engine::Transform* parent, Engine::Vector2 size,
                                                const std::vector<std::shared_ptr<Engine::Sprite>>& ranks, float rankSize) {
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace Palette = UIKit::Palette;
    using Engine::Color;
    using Engine::Vector2;
    // Only the card and its mark follow `size`; the other parts have fixed sizes and offsets from
    // the card's edges, so a much smaller card would make them overlap.
    Engine::Image* card = UIKit::MakePanel("Record", parent, Palette::Paper, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    auto* record = card->gameObject()->AddComponent<ParticipantRecordUI>();
    Engine::Transform* c = card->transform();
    auto* mine = card->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    // Six units less than the card in both directions leaves a border of three on every side.
    Engine::Image* mark = UIKit::MakeImage("Mine", c, UIKit::PanelSprite(), Color(1.0f, 0.86f, 0.35f, 1.0f), Vector2(0.5f, 0.5f),
                                           Vector2::zero(), size - Vector2(6, 6));
    mine->contentsActive.push_back(dynamic_cast<Engine::RectTransform*>(mark->transform()));
    // With no tween time the mark switches at once, and with interaction off the player can't flip
    // it: Init alone sets it from the record.
    mine->tweenTime = 0.0f;
    mine->SetInteractable(false);
    record->m_togMyRecord = mine;
    record->m_imgAvatar = UIKit::MakeImage("Avatar", c, UIKit::DiscSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -18),
                                           Vector2(26, 26));
    record->m_imgAvatarFrame = UIKit::MakeImage("Frame", c, UIKit::DiscSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -18),
                                                Vector2(31, 31));
    // The first medal is just a starting picture, as Init picks the right one. With an empty list
    // there is none, and Init's size check keeps the medal hidden.
    record->m_imgRank = UIKit::MakeImage("Rank", c, ranks.empty() ? nullptr : ranks[0], Color::white(), Vector2(0.0f, 1.0f),
                                         Vector2(13, -12), Vector2(rankSize, rankSize));
    record->m_sptRanks = ranks;
    record->m_txtName = UIKit::MakeLabel("Name", c, "", 14, Vector2(0.5f, 0.0f), Vector2(0, 21), Vector2(84, 16), Palette::Ink);
    record->m_txtScore = UIKit::MakeLabel("Score", c, "", 15, Vector2(0.5f, 0.0f), Vector2(0, 8), Vector2(84, 16), Palette::Header);
    card->gameObject()->SetActive(false);
    return record;
}

} // namespace LiveOps::UI
