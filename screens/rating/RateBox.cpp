/*
 * Runs a star rating dialog and builds its whole object tree in code. A tap on a star goes to
 * StarBox, which sweeps the star pictures on or off and passes the count to RateBox, which grows
 * the box and picks the wording. Submit then swaps in the thanks and, for five stars, starts the
 * store's review flow, and OK fades the box out. The chosen count lives in lastStar, which decides
 * both the wording and whether the box may open again. Running tweens are kept in members, so that
 * a new tap or a reset can kill them first.
 */
#include "screens/rating/RateBox.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/InputManager.h"
#include "screens/art/UIKit.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "sdk/tween/Shortcuts.h"

namespace Tw = Sdk::Tween;
using Engine::Color;
using Engine::Vector2;
using Quenza::Gulmora::InputManager;
namespace UIKit = Quenza::Gulmora::UIKit;

namespace {

// Does nothing when the stage has no InputManager. OpenRateBox sets the flag and OK clears it, so
// a new way of closing the box must clear it too.
void SetStageInputDisabled(bool disabled) {
    if (InputManager* input = InputManager::instance.Get()) input->disableInput = disabled;
}

Engine::CanvasGroup* GroupOf(Engine::Component* c) {
    return c != nullptr ? c->GetComponent<Engine::CanvasGroup>() : nullptr;
}

} // namespace

// --- RateBox ---------------------------------------------------------------------------------------------

RateBox::RateBox(const RateBox& other)
    : Cloneable(other), panel(other.panel), starBox(other.starBox), textBox(other.textBox), submitbtn(other.submitbtn),
      okBtn(other.okBtn), des(other.des), title(other.title), smallBoxHeight(other.smallBoxHeight),
      bigBoxHeight(other.bigBoxHeight), thanksImage(other.thanksImage) {}

// The copy constructor leaves the refs of a copy on the source's objects, and this moves them to
// the copy's own. A new Ref member needs a line in both places.
void RateBox::OnRemap(const Engine::RefRemap& remap) {
    remap(panel);
    remap(starBox);
    remap(textBox);
    remap(submitbtn);
    remap(okBtn);
    remap(des);
    remap(title);
    remap(thanksImage);
}

void RateBox::OpenRateBox() {
    // The second test also protects the saved first texts: opening a box already on screen would
    // store whatever wording it shows by then.
    if (rated || gameObject()->activeInHierarchy()) return;
    // The opening texts are read from the labels only while nothing has been submitted. Afterwards
    // the labels hold the thanks, so the reset writes the saved texts back instead.
    if (m_submitted) ResetForNewRating();
    else {
        m_firstTitle = title ? title->text() : std::string();
        m_firstDescription = des ? des->text() : std::string();
    }
    // Made transparent before it is activated, so the box does not flash at full strength ahead of
    // the fade.
    if (panel) panel->alpha = 0.0f;
    gameObject()->SetActive(true);
    if (panel) Tw::Fade(panel.Get(), 1.0f, 0.5f);
    SetStageInputDisabled(true);
}

// Puts back the look the box had before its first tap. Tweens are killed before their values are
// written, since a live one would overwrite the value on its next step, and a text fade would also
// put its old wording back.
void RateBox::ResetForNewRating() {
    m_submitted = false;
    lastStar = 0;
    desTextFadeTween.Kill();
    titleTextFadeTween.Kill();
    for (Engine::TextLabel* label : {title.Get(), des.Get()}) {
        if (label == nullptr) continue;
        label->SetText(label == title.Get() ? m_firstTitle : m_firstDescription);
        if (Engine::CanvasGroup* group = GroupOf(label)) group->alpha = 1.0f;
    }
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform())) {
        Tw::Tweens::Kill(rect);
        rect->SetSizeDelta(Vector2(rect->sizeDelta().x, smallBoxHeight));
    }
    if (thanksImage) {
        Tw::Tweens::Kill(thanksImage.Get());
        Color c = thanksImage->color();
        c.a = 0.0f;
        thanksImage->SetColor(c);
        thanksImage->gameObject()->SetActive(false);
    }
    if (textBox) {
        if (Engine::CanvasGroup* group = textBox->GetComponent<Engine::CanvasGroup>()) group->alpha = 1.0f;
        textBox->gameObject()->SetActive(false);
    }
    if (submitbtn) submitbtn->gameObject()->SetActive(false);
    if (okBtn) okBtn->gameObject()->SetActive(false);
    if (starBox) {
        if (Engine::CanvasGroup* group = starBox->GetComponent<Engine::CanvasGroup>()) {
            Tw::Tweens::Kill(group);
            group->alpha = 1.0f;
        }
        starBox->ResetStars();
    }
}

// Counts below 4 share one wording and 4 and 5 the other, so the texts fade only when a tap
// crosses between the groups. Going from 2 to 3 just stores the count, while 3 to 5 changes the
// texts. After a reset lastStar is 0, which is in neither group, so the first tap sets the wording
// whichever star it is.
void RateBox::SetStar(int star) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()))
        Tw::SizeDelta(rect, Vector2(rect->sizeDelta().x, bigBoxHeight), 0.5f);
    if (textBox) textBox->gameObject()->SetActive(true);
    if (submitbtn) submitbtn->gameObject()->SetActive(true);
    if (star < 4) {
        if (lastStar >= 1 && lastStar <= 3) {
            lastStar = star;
            return;
        }
        ChangeTexts(kLowDescription, kLowTitle);
    } else {
        if (lastStar > 3) {
            lastStar = star;
            return;
        }
        ChangeTexts(kHighDescription, kHighTitle);
    }
    lastStar = star;
}

void RateBox::ChangeTexts(const char* description, const char* heading) {
    // A fade still running would write its older text when it completes, so both are stopped
    // before the new ones start.
    desTextFadeTween.Kill();
    titleTextFadeTween.Kill();
    ChangeText(des.Get(), description, desTextFadeTween);
    ChangeText(title.Get(), heading, titleTextFadeTween);
}

// Fades the label out in 0.3 s, swaps the text while it is invisible and fades it back in 0.3 s.
// The completion stores the second fade in the same handle, so a kill reaches whichever half is
// running. It holds that handle by reference, so pass a member that lives as long as the label,
// not a local.
void RateBox::ChangeText(Engine::TextLabel* label, const char* text, Tw::Tween& handle) {
    Engine::CanvasGroup* group = GroupOf(label);
    if (label == nullptr) return;
    if (group == nullptr) { // nothing to fade: the text changes at once
        label->SetText(text);
        return;
    }
    const std::string value = text;
    Engine::Ref<Engine::TextLabel> target(label);
    Engine::Ref<Engine::CanvasGroup> fade(group);
    handle = Tw::Fade(group, 0.0f, 0.3f).OnComplete([target, fade, value, &handle] {
        if (!target || !fade) return;
        target->SetText(value);
        handle = Tw::Fade(fade.Get(), 1.0f, 0.3f);
    });
}

void RateBox::Submit() {
    // Tells the next OpenRateBox to reset the box rather than read its texts.
    m_submitted = true;
    ChangeTexts(kThanksDescription, kThanksTitle);
    if (thanksImage) {
        thanksImage->gameObject()->SetActive(true);
        Tw::Fade(thanksImage.Get(), 1.0f, 0.6f);
    }
    if (submitbtn) submitbtn->gameObject()->SetActive(false);
    if (textBox) {
        // The text area is switched off only once its fade ends, or it would vanish at once. The
        // Ref is tested because the area may be gone by then.
        Engine::Ref<Engine::Transform> area = textBox;
        if (Engine::CanvasGroup* group = textBox->GetComponent<Engine::CanvasGroup>())
            Tw::Fade(group, 0.0f, 0.15f).OnComplete([area] {
                if (area) area->gameObject()->SetActive(false);
            });
        else
            textBox->gameObject()->SetActive(false);
    }
    if (okBtn) okBtn->gameObject()->SetActive(true);
    if (starBox)
        if (Engine::CanvasGroup* group = starBox->GetComponent<Engine::CanvasGroup>()) Tw::Fade(group, 0.0f, 0.15f);
    // Only a full five leads to the store's review flow; 4 gets the same thanks without it.
    if (lastStar == 5) RateAndReview();
}

void RateBox::OK() {
    Engine::Ref<Engine::GameObject> box(gameObject());
    if (panel)
        Tw::Fade(panel.Get(), 0.0f, 0.5f).OnComplete([box] {
            if (box) box->SetActive(false);
        });
    else
        gameObject()->SetActive(false);
    // Input returns as soon as OK is pressed, not after the half-second fade.
    SetStageInputDisabled(false);
    // Five stars keep OpenRateBox from showing this box again. A lower count leaves it free to ask
    // once more.
    rated = lastStar == 5;
}

void RateBox::RateAndReview() { InAppReview().Forget(); }

Engine::Task<> RateBox::InAppReview() {
    _reviewManager = std::make_shared<Sdk::GameServices::ReviewManager>();
    // The local copy keeps the manager alive across the awaits even if another call replaces the
    // member. Nothing after the first await touches the box, so keep it that way or guard it.
    const std::shared_ptr<Sdk::GameServices::ReviewManager> client = _reviewManager;
    Engine::Log::Info("In_App_Review - review client ready");
    auto request = co_await client->RequestReviewFlow();
    // The result is dereferenced below, so a reply with no error but no result has to stop here as
    // well.
    if (request.error != Sdk::GameServices::ReviewErrorCode::NoError || !request.result) {
        Engine::Log::Info("In_App_Review - requesting the review flow failed: " + Sdk::GameServices::ToString(request.error));
        co_return;
    }
    auto launch = co_await client->LaunchReviewFlow(*request.result);
    if (launch.error != Sdk::GameServices::ReviewErrorCode::NoError) {
        Engine::Log::Info("In_App_Review - launching the review flow failed: " + Sdk::GameServices::ToString(launch.error));
        co_return;
    }
    co_await Engine::Tasks::Delay(2.0f);
}

// --- StarBox ---------------------------------------------------------------------------------------------

void StarBox::SetStar(int star) {
    // A sweep takes about half a second for five stars. Without the stop, an older one would go on
    // setting stars by its own count after a second tap.
    if (m_routine) StopCoroutine(m_routine);
    m_routine = StartCoroutine(IE_SetStars(star));
    // The box is found by walking up the parents, so the star row has to sit beneath a RateBox for
    // the texts and height to follow.
    if (RateBox* box = GetComponentInParent<RateBox>()) box->SetStar(star);
}

void StarBox::ResetStars() {
    if (m_routine) StopCoroutine(m_routine);
    m_routine = {};
    for (auto& s : stars) {
        if (!s) continue;
        // Killing the tweens also drops their completions, which would otherwise start the return
        // leg after the reset. The place comes from basePos, which StarRate::Start records, so the
        // stars must have started before this runs.
        s->scaleTween.Kill();
        s->rotateTween.Kill();
        s->moveTween.Kill();
        if (s->image) s->image->SetSprite(off);
        s->transform()->SetLocalScale(Engine::Vector3::one());
        s->transform()->SetLocalRotation(Engine::Quaternion::identity());
        s->transform()->SetLocalPosition(s->basePos);
    }
}

// Visits the stars in list order, one each 0.1 s. With a count of 3, indexes 0 to 2 turn on with a
// bounce and 3 and 4 turn off.
Engine::IEnumerator StarBox::IE_SetStars(int star) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (StarRate* s = stars[i].Get()) {
            if (static_cast<int>(i) < star) s->SetState(on, true);
            else s->SetState(off, false);
        }
        co_yield Engine::WaitForSeconds(0.1f);
    }
}

// --- StarRate --------------------------------------------------------------------------------------------

void StarRate::Start() {
    image = GetComponent<Engine::Image>();
    // The resting place is taken before any bounce moves the star; SetState and ResetStars both
    // return to it.
    basePos = transform()->localPosition();
}

void StarRate::SetState(const std::shared_ptr<Engine::Sprite>& sprite, bool isOn) {
    if (!image) image = GetComponent<Engine::Image>();
    if (!image) return;
    // A star that is already off stays still, while a lit one bounces again on each tap.
    if (image->sprite() == sprite && !isOn) return;
    scaleTween.Kill();
    rotateTween.Kill();
    moveTween.Kill();
    image->SetSprite(sprite);
    Engine::Transform* t = transform();
    Engine::Ref<Engine::Transform> self(t);
    // The move is measured from the resting place, not from where the star is now, so taps that
    // interrupt a bounce do not make it drift.
    const Engine::Vector3 rest = basePos;
    // Each of the three tweens has a way out and a way back: the scale goes to 0.5 in 0.1 s and
    // returns to 1 in 0.3 s. The way back replaces the first tween in the member, so a kill works
    // in either half. The completion writes through this, which holds only while self is alive,
    // hence the test.
    scaleTween = Tw::Scale(t, 0.5f, 0.1f).OnComplete([this, self] {
        if (self) scaleTween = Tw::Scale(self.Get(), 1.0f, 0.3f);
    });
    rotateTween = Tw::LocalRotate(t, Engine::Vector3(0.0f, 0.0f, 50.0f), 0.15f).OnComplete([this, self] {
        if (self) rotateTween = Tw::LocalRotate(self.Get(), Engine::Vector3(0.0f, 0.0f, 0.0f), 0.3f);
    });
    moveTween = Tw::LocalMove(t, rest - Engine::Vector3(0.0f, 80.0f, 0.0f), 0.2f).OnComplete([this, self, rest] {
        if (self) moveTween = Tw::LocalMove(self.Get(), rest, 0.3f);
    });
}

// --- the box ---------------------------------------------------------------------------------------------

namespace {

/// A big smiling star: the thank-you picture.
std::shared_ptr<Engine::Sprite> ThanksSprite() {
    // Painted on the first call and shared by later ones.
    static const auto sprite = [] {
        namespace Shapes = Engine::Shapes;
        Engine::ShapePainter painter(128);
        std::vector<Vector2> points;
        // Ten corners 36 degrees apart alternate between radius 58 and 30, which gives a
        // five-pointed star. The first, at -90 degrees, lies at (64, 10), and the next, at -54
        // degrees, near (81.6, 43.7).
        for (int i = 0; i < 10; ++i) {
            const float a = -3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
            const float r = i % 2 == 0 ? 58.0f : 30.0f;
            points.emplace_back(64.0f + r * std::cos(a), 68.0f + r * std::sin(a));
        }
        painter.Outlined(Shapes::Polygon(points), UIKit::Palette::Gold, UIKit::Palette::Ink, 4.0f);
        painter.Fill(Shapes::Circle({54.0f, 64.0f}, 5.0f), UIKit::Palette::Ink);
        painter.Fill(Shapes::Circle({74.0f, 64.0f}, 5.0f), UIKit::Palette::Ink);
        // The box cuts away the side of the circle nearer the eyes, and what remains is the smile.
        painter.Fill(Shapes::Cut(Shapes::Circle({64.0f, 74.0f}, 12.0f), Shapes::Box({64.0f, 68.0f}, {14.0f, 8.0f})),
                     UIKit::Palette::Ink);
        painter.Fill(Shapes::Circle({44.0f, 80.0f}, 6.0f), Color(1.0f, 0.55f, 0.5f, 0.8f));
        painter.Fill(Shapes::Circle({84.0f, 80.0f}, 6.0f), Color(1.0f, 0.55f, 0.5f, 0.8f));
        return painter.ToSprite("rate_thanks");
    }();
    return sprite;
}

// Returns the holder rather than the body, so that hiding it takes along everything MakePanel put
// inside. The position is measured from the bottom centre of the parent, so the button follows the
// lower edge as the box grows.
Engine::Transform* MakeButton(const char* name, Engine::Transform* parent, Color colour, const char* text, Vector2 position,
                              std::function<void()> onPress) {
    const Vector2 size(220.0f, 72.0f);
    Engine::RectTransform* holder = UIKit::Node(name, parent, {0.5f, 0.0f}, position, size);
    Engine::Image* body = UIKit::MakePanel("Body", holder, colour, {0.5f, 0.5f}, Vector2::zero(), size);
    UIKit::MakeLabel("Label", body->transform(), text, 34.0f, {0.5f, 0.5f}, {0.0f, -1.0f}, {200.0f, 60.0f});
    auto* button = body->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = body;
    button->onClick.Add(std::move(onPress));
    return holder;
}

} // namespace

// Builds the box hidden and returns it for OpenRateBox to show. Later siblings draw over earlier
// ones, so the dimmer comes first and the panel next, with the contents after them.
RateBox* BuildRateBox(Engine::Transform* parent) {
    const Vector2 size(460.0f, 300.0f);
    Engine::RectTransform* root = UIKit::Node("RateBox", parent, {0.5f, 0.5f}, {0.0f, 40.0f}, size);
    root->gameObject()->SetActive(false);
    // Over the game: the dimmer takes the touches meant for what lies behind.
    UIKit::MakeImage("Dimmer", root, UIKit::FlatSprite(), UIKit::Palette::Dimmer, {0.5f, 0.5f}, Vector2::zero(),
                     {4000.0f, 4000.0f});
    Engine::Image* body = UIKit::MakePanel("Panel", root, UIKit::Palette::Paper, {0.5f, 0.5f}, Vector2::zero(), size);
    Engine::RectTransform* bodyRect = static_cast<Engine::RectTransform*>(body->transform());
    // Stretched to the root with no margin, so the panel follows when SetStar and the reset change
    // the root's height. A fixed size would stay at 300.
    bodyRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    bodyRect->SetSizeDelta(Vector2::zero());
    bodyRect->SetAnchoredPosition(Vector2::zero());
    if (auto* shadow = static_cast<Engine::RectTransform*>(root->Find("Panel shadow"))) {
        shadow->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        shadow->SetSizeDelta(Vector2::zero());
        shadow->SetAnchoredPosition({0.0f, -8.0f});
    }
    Engine::Image* header = UIKit::MakeImage("Header", root, UIKit::PanelSprite(), UIKit::Palette::Header, {0.5f, 1.0f},
                                             {0.0f, -36.0f}, {size.x - 24.0f, 64.0f});
    header->raycastTarget = false;

    auto* box = root->gameObject()->AddComponent<RateBox>();
    // The group sits on the root, so its alpha fades the dimmer, the panel and the contents
    // together.
    box->panel = root->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The reset returns to this height, so it has to match the size the box is built with.
    box->smallBoxHeight = size.y;

    Engine::TextLabel* heading =
        UIKit::MakeLabel("Title", header->transform(), "ENJOYING THE GAME?", 34.0f, {0.5f, 0.5f}, {0.0f, -1.0f}, {size.x - 50.0f, 56.0f});
    // ChangeText looks for this group on the label itself; without it the text would change with
    // no fade.
    heading->gameObject()->AddComponent<Engine::CanvasGroup>();
    box->title = heading;

    // The text area: a soft card behind the description, shown from the first tap.
    Engine::Image* card = UIKit::MakeImage("TextBox", root, UIKit::FlatSprite(), Color(0.93f, 0.9f, 1.0f, 1.0f), {0.5f, 1.0f},
                                           {0.0f, -240.0f}, {size.x - 50.0f, 130.0f});
    card->raycastTarget = false;
    card->gameObject()->AddComponent<Engine::CanvasGroup>();
    card->gameObject()->SetActive(false);
    box->textBox = card->transform();

    Engine::TextLabel* line = UIKit::MakeLabel("Description", root, "Tap a star to rate the game!", 28.0f, {0.5f, 1.0f},
                                               {0.0f, -240.0f}, {size.x - 70.0f, 120.0f}, UIKit::Palette::Ink);
    line->gameObject()->AddComponent<Engine::CanvasGroup>();
    box->des = line;

    Engine::RectTransform* row = UIKit::Node("Stars", root, {0.5f, 1.0f}, {0.0f, -120.0f}, {400.0f, 80.0f});
    row->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* stars = row->gameObject()->AddComponent<StarBox>();
    stars->on = UIKit::StarSprite(true);
    stars->off = UIKit::StarSprite(false);
    for (int i = 0; i < 5; ++i) {
        // The centres run from -160 to 160 in steps of 80, so the third star sits in the middle
        // and stars 72 wide leave gaps of 8.
        Engine::Image* star = UIKit::MakeImage("Star" + std::to_string(i + 1), row, stars->off, Color::white(), {0.5f, 0.5f},
                                               {-160.0f + 80.0f * static_cast<float>(i), 0.0f}, {72.0f, 72.0f});
        auto* rate = star->gameObject()->AddComponent<StarRate>();
        auto* button = star->gameObject()->AddComponent<Zandu::UI::JustButton>();
        button->targetGraphic = star;
        Engine::Ref<StarBox> owner(stars);
        button->onClick.Add([owner, i] {
            if (owner) owner->SetStar(i + 1);
        });
        // The place in this list decides which stars light up, so they are added from left to
        // right, matching the i + 1 each press sends.
        stars->stars.emplace_back(rate);
    }
    box->starBox = stars;

    // Starts with alpha 0 because Submit only fades it up to 1.
    Engine::Image* thanks = UIKit::MakeImage("Thanks", root, ThanksSprite(), Color(1.0f, 1.0f, 1.0f, 0.0f), {0.5f, 1.0f},
                                             {0.0f, -130.0f}, {110.0f, 110.0f});
    thanks->raycastTarget = false;
    thanks->gameObject()->SetActive(false);
    box->thanksImage = thanks;

    Engine::Ref<RateBox> owner(box);
    // Submit and OK share one spot, so at most one of them may be active: SetStar shows the first,
    // and Submit swaps it for the second.
    box->submitbtn = MakeButton("Submit", root, UIKit::Palette::Green, "SUBMIT", {0.0f, 60.0f}, [owner] {
        if (owner) owner->Submit();
    });
    box->submitbtn->gameObject()->SetActive(false);
    box->okBtn = MakeButton("OK", root, UIKit::Palette::Blue, "OK", {0.0f, 60.0f}, [owner] {
        if (owner) owner->OK();
    });
    box->okBtn->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    return box;
}
