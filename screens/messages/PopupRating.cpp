/*
 * Asks the player for a star rating and sends them on by its height. Start wires the buttons; a
 * tap on a star goes to UpdateStars, which lights the row and counts it into m_star, and Send
 * closes the popup and compares that count with kReviewStars. Below it the feedback popup opens
 * through the hub with the rating; otherwise an in-app review is asked for and the save is marked
 * as rated. Init and Back log the showing and the closing. BuildPopupRating makes a template
 * outside the scene, so what runs is a copy with its refs remapped.
 */
#include "screens/messages/PopupRating.h"

#include "engine/core/GameObject.h"
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/JObjectDBManager.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/messages/PopupFeedback.h"
#include "screens/widgets/Rotate2D.h"
#include "screens/widgets/SpineAnimTransition.h"
#include "sdk/skeletal/SkeletonGraphic.h"
#include "services/analytics/Tracker.h"
#include "services/gameservices/GameServices.h"

namespace LiveOps::UI {

namespace {

void LogRating(Analytics::Feature_LIVE_OPS::ACTION_TYPE type, Analytics::Feature_LIVE_OPS::ACTION_NAME name,
               const char* viewFrom) {
    Analytics::Feature_LIVE_OPS record;
    record.eventName = Analytics::Feature_LIVE_OPS::EVENT_NAME::live_ops;
    record.event_name = PopupRating::kEventName;
    record.action_type = type;
    record.action_name = name;
    // The closing record passes null here and leaves view_from at its default; only the impression
    // says whether the popup came by itself or from a button.
    if (viewFrom) record.view_from = viewFrom;
    Analytics::Tracker::LogEvent(record);
}

/// Twelve soft rays around the middle, white to tint.
std::shared_ptr<Engine::Sprite> RaysSprite() {
    static const auto sprite = [] {
        namespace Shapes = Engine::Shapes;
        using Engine::Vector2;
        Engine::ShapePainter painter(128);
        constexpr float kPi = 3.14159265f;
        constexpr int kRays = 12;
        for (int i = 0; i < kRays; ++i) {
            const float a = static_cast<float>(i) * 2.0f * kPi / kRays;
            // Rays stand 30 degrees apart; half a ray is 15 * 0.45 = 6.75 degrees, so each is 13.5
            // wide with 16.5 open to the next.
            const float half = kPi / kRays * 0.45f;
            const Vector2 c(64.0f, 64.0f);
            painter.Fill(Shapes::Triangle(c, Vector2(c.x + 62.0f * std::cos(a - half), c.y + 62.0f * std::sin(a - half)),
                                          Vector2(c.x + 62.0f * std::cos(a + half), c.y + 62.0f * std::sin(a + half))),
                         Engine::Color(1.0f, 1.0f, 1.0f, 0.8f));
        }
        return painter.ToSprite("rating_rays");
    }();
    return sprite;
}

} // namespace

// There is no flag for a lit star: the sprite on the button is the state, so anything else that
// changes that sprite changes the answer. A star without a button, an image or a lit sprite counts
// as off.
bool PopupRating::Star::IsOn() const {
    const Engine::Image* image = btnSelect ? btnSelect->img() : nullptr;
    return image != nullptr && starOn && image->sprite() == starOn;
}

void PopupRating::Star::SetOn(bool on) const {
    if (Engine::Image* image = btnSelect ? btnSelect->img() : nullptr) image->SetSprite(on ? starOn : starOff);
}

// Neither m_star nor m_listening is copied: click handlers hold a pointer to the popup that added
// them, so a copy has to add its own in Start.
PopupRating::PopupRating(const PopupRating& other)
    : Engine::Cloneable<PopupRating, Zandu::UI::PanelController>(other), m_btnStars(other.m_btnStars),
      m_btnSend(other.m_btnSend), m_popupFeedback(other.m_popupFeedback) {}

void PopupRating::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    for (Star& star : m_btnStars) remap(star.btnSelect);
    remap(m_btnSend);
    remap(m_popupFeedback);
}

void PopupRating::Start() {
    PanelController::Start();
    // A second pass would add each handler twice, and one press on the button would then run Send
    // twice.
    if (m_listening) return;
    m_listening = true;
    for (std::size_t j = 0; j < m_btnStars.size(); ++j)
        if (Zandu::UI::JustButton* button = m_btnStars[j].btnSelect.Get())
            button->onClick.Add([this, j] { UpdateStars(static_cast<int>(j)); });
    if (m_btnSend) m_btnSend->onClick.Add([this] { Send(); });
    // Gives m_star a value before any tap, so Send has a rating even if the player touches no
    // star. The constant goes in as an index, so the star at that index is lit too.
    UpdateStars(kFirstStars);
}

void PopupRating::Init(bool isAutoShowed) {
    LogRating(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_start, Analytics::Feature_LIVE_OPS::ACTION_NAME::_impression,
              isAutoShowed ? "auto" : "button");
}

// Takes the index of the last star to light, not a count: with five stars, index 3 lights 0 to 3
// and makes m_star 4. An index of -1 would give 0 stars, and one past the end lights the whole
// row, since only stars in the list are counted.
void PopupRating::UpdateStars(int selectedIndex) {
    m_star = 0;
    for (std::size_t i = 0; i < m_btnStars.size(); ++i) {
        const bool lit = static_cast<int>(i) <= selectedIndex;
        m_btnStars[i].SetOn(lit);
        if (lit) ++m_star;
    }
}

// Send comes through here too, so a sent rating also logs the close.
void PopupRating::Back() {
    PanelController::Back();
    LogRating(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_end, Analytics::Feature_LIVE_OPS::ACTION_NAME::_close_popup, nullptr);
}

void PopupRating::Send() {
    Back();
    if (m_star < kReviewStars) {
        // A low rating asks what went wrong instead of sending the player to the store.
        if (auto* feedback = dynamic_cast<PopupFeedback*>(m_popupFeedback.Get())) feedback->rating = m_star;
        if (LiveOpsUI* hub = LiveOpsUI::Instance(); hub && m_popupFeedback) hub->PushPanelToTop(m_popupFeedback, false);
        return;
    }
    // Not waited for: the save is marked whether or not a review sheet appears or the player
    // writes one.
    Zandu::Service::GameServices::ShowInAppReview().Forget();
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    if (save == nullptr || !save->player.data) return;
    // Rated for good: the hub stops offering the prompt, and the save keeps it across a quit.
    save->player.data->rated = true;
    Zandu::EventDispatcher::Raise(Zandu::Data::JObject::SaveGameEvent{});
}

PopupRating* BuildPopupRating(Zandu::UI::PanelController* feedback) {
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace ItemArt = Quenza::Gulmora::ItemArt;
    using Engine::Color;
    using Engine::Vector2;
    // A template in no scene: the hub copies it under itself the first time it shows it.
    Engine::GameObject* object = Engine::GameObject::CreatePrefab("PopupRating");
    auto* root = object->AddComponent<Engine::RectTransform>();
    root->SetAnchors(Vector2::zero(), Vector2(1.0f, 1.0f));
    root->SetSizeDelta(Vector2::zero());
    auto* dimmer = object->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = object->AddComponent<PopupRating>();
    // May be null: a low rating then only closes the popup.
    popup->m_popupFeedback = feedback;

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 10.0f),
                                           Vector2(460.0f, 600.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(460.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Rate Us", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(340.0f, 60.0f));
    Engine::RectTransform* emblem = UIKit::Node("Emblem", body->transform(), Vector2(0.5f, 1.0f), Vector2(0.0f, -192.0f),
                                                Vector2(220.0f, 220.0f));
    // Light rays turn slowly behind the slime, which pops out of its hole, bounces a while and ducks back in.
    Engine::Image* rays = UIKit::MakeImage("Rays", emblem, RaysSprite(), Color(1.0f, 0.86f, 0.4f, 0.75f), Vector2(0.5f, 0.5f),
                                           Vector2::zero(), Vector2(250.0f, 250.0f));
    rays->gameObject()->AddComponent<LiveOps::Rotate2D>()->rotationSpeed = 24.0f;
    UIKit::MakeImage("Glow", emblem, UIKit::DiscSprite(), Color(1.0f, 0.95f, 0.78f, 1.0f), Vector2(0.5f, 0.5f),
                     Vector2::zero(), Vector2(170.0f, 170.0f));
    Engine::RectTransform* slime = UIKit::Node("Slime", emblem, Vector2(0.5f, 0.5f), Vector2(0.0f, 6.0f), Vector2(190.0f, 190.0f));
    auto* figure = slime->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
    figure->Initialize(Quenza::Gulmora::Art::LoadingSlime());
    auto* sequence = slime->gameObject()->AddComponent<SpineAnimTransition>();
    sequence->m_skeletonGraphic = figure;
    sequence->m_animations = {{"idle", 3.6f}, {"end", 0.5f}, {"start", 0.8f}};
    UIKit::MakeLabel("Question", body->transform(), "Enjoying the game? Tap a star to tell us. It's a big help!", 27.0f,
                     Vector2(0.5f, 1.0f), Vector2(0.0f, -334.0f), Vector2(400.0f, 76.0f), Palette::Ink);

    constexpr int kStars = 5;
    constexpr float kStarSize = 72.0f, kStarGap = 6.0f;
    for (int i = 0; i < kStars; ++i) {
        // Centred on the middle star: (i - 2) * 78 gives -156, -78, 0, 78 and 156, so the row
        // spans 384 of the body's 460.
        const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * (kStarSize + kStarGap);
        Engine::RectTransform* area = UIKit::Node("Star" + std::to_string(i + 1), body->transform(), Vector2(0.5f, 0.0f),
                                                  Vector2(x, 178.0f), Vector2(kStarSize, kStarSize));
        Engine::Image* image = UIKit::MakeImage("Image", area, UIKit::StarSprite(false), Color::white(), Vector2(0.5f, 0.5f),
                                                Vector2::zero(), Vector2(kStarSize, kStarSize));
        // The star's area has no clear image of its own as the Send button does, so the star
        // picture must take the taps.
        image->raycastTarget = true;
        auto* button = area->gameObject()->AddComponent<Zandu::UI::JustButton>();
        button->targetGraphic = image;
        button->m_img = image;
        // List order is left to right, and the place in the list is the index that UpdateStars
        // gets. Each star is built unlit; Start lights the first ones.
        popup->m_btnStars.push_back({button, UIKit::StarSprite(true), UIKit::StarSprite(false)});
    }

    Engine::RectTransform* sendArea = UIKit::Node("BtnSend", body->transform(), Vector2(0.5f, 0.0f), Vector2(0.0f, 74.0f),
                                                  Vector2(240.0f, 80.0f));
    auto* hit = sendArea->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    Engine::Image* sendBody = UIKit::MakePanel("Body", sendArea, Palette::Green, Vector2(0.5f, 0.5f), Vector2::zero(),
                                               Vector2(240.0f, 80.0f));
    auto* send = sendArea->gameObject()->AddComponent<Zandu::UI::SimpleTMPButton>();
    send->targetGraphic = sendBody;
    send->m_img = sendBody;
    send->label = UIKit::MakeLabel("Label", sendArea, "Send", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(200.0f, 60.0f));
    popup->m_btnSend = send;

    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
