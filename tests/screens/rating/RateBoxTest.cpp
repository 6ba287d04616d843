/*
 * Walks the rate box through opening, choosing stars, submitting and closing, with the animations
 * run in simulated time. The chosen star decides the texts, and submitting decides whether the
 * platform's review flow starts and whether the box may open again. Opening also switches off the
 * stage input through the input manager, and OK gives it back. The review outcome is shared state,
 * so SetUp sets it and TearDown resets it.
 */
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/InputManager.h"
#include "screens/art/UIKit.h"
#include "screens/rating/RateBox.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "tests/screens/home/HomeFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

class RateBoxTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // Opening the box sets disableInput on this manager, which is how the tests see that the
        // stage is blocked.
        input = Engine::GameObject::Create("Input")->AddComponent<InputManager>();
        box = BuildRateBox(canvas);
        // The first code is the outcome of requesting the review flow. Both steps succeed unless a
        // test sets something else.
        Sdk::GameServices::ReviewManager::SetOutcome(Sdk::GameServices::ReviewErrorCode::NoError,
                                                     Sdk::GameServices::ReviewErrorCode::NoError);
    }
    void TearDown() override {
        Sdk::GameServices::ReviewManager::ResetOutcome();
        HomeTest::TearDown();
    }
    // The wait outlasts the fade-in, so tests start with a fully visible box.
    void Open() {
        box->OpenRateBox();
        Run(0.6f);
    }
    /// Taps star `n` (1 to 5) and lets every animation end.
    void Tap(int n) {
        box->starBox->SetStar(n);
        Run(1.0f);
    }
    // The title has a canvas group of its own, so its fade can be told apart from that of the
    // whole box.
    float TitleAlpha() const { return box->title->GetComponent<Engine::CanvasGroup>()->alpha; }
    // Stars are counted from 1 and stored from 0, so n must be 1 to 5.
    StarRate* Star(int n) const { return box->starBox->stars[static_cast<std::size_t>(n - 1)].Get(); }

    InputManager* input = nullptr;
    RateBox* box = nullptr;
};

TEST_F(RateBoxTest, OpeningFadesTheBoxInAndBlocksTheStageInputUntilOK) {
    EXPECT_FALSE(box->gameObject()->activeSelf());
    box->OpenRateBox();
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->panel->alpha, 0.0f);
    EXPECT_TRUE(input->disableInput);
    Run(0.6f);
    EXPECT_FLOAT_EQ(box->panel->alpha, 1.0f);
    box->OpenRateBox(); // already open: nothing restarts
    // Read without running a frame: a restarted fade would have put the alpha back to 0.
    EXPECT_FLOAT_EQ(box->panel->alpha, 1.0f);

    Tap(2);
    // Choosing a star makes the box taller, to fit the text box and the submit button.
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform*>(box->transform())->sizeDelta().y, box->bigBoxHeight);
    EXPECT_TRUE(box->textBox->gameObject()->activeSelf());
    EXPECT_TRUE(box->submitbtn->gameObject()->activeSelf());
    box->OK();
    EXPECT_FALSE(input->disableInput) << "the input comes back at once";
    EXPECT_TRUE(box->gameObject()->activeSelf());
    // OK starts a fade-out, and the box is switched off when that ends.
    Run(0.6f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(RateBoxTest, TextsChangeOnlyWhenTheRatingMovesBetweenLowAndHigh) {
    struct Step {
        int star;
        bool changes;
        const char* title;
        const char* description;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Stars 1 to 3 are low, 4 and 5 are high. The first tap always changes the texts because no
    // rating has been given yet. After that, 2 to 3 stays low and keeps them, while 3 to 5 crosses
    // over and fades.
    const Case cases[] = {
        {"2 then 3", {{2, true, RateBox::kLowTitle, RateBox::kLowDescription}, {3, false, RateBox::kLowTitle, RateBox::kLowDescription}}},
        {"3 then 5", {{3, true, RateBox::kLowTitle, RateBox::kLowDescription}, {5, true, RateBox::kHighTitle, RateBox::kHighDescription}}},
        {"5 then 4", {{5, true, RateBox::kHighTitle, RateBox::kHighDescription}, {4, false, RateBox::kHighTitle, RateBox::kHighDescription}}},
        {"4 then 1", {{4, true, RateBox::kHighTitle, RateBox::kHighDescription}, {1, true, RateBox::kLowTitle, RateBox::kLowDescription}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new box, since the last rating decides whether a tap changes the
        // texts. The old one is destroyed at once, so that two never stand on the canvas.
        Engine::Object::DestroyImmediate(box->gameObject());
        box = BuildRateBox(canvas);
        Open();
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.star);
            box->starBox->SetStar(s.star);
            // Early enough to catch the title in mid-fade. The longer run below lets the new text
            // fade in completely.
            Run(0.15f);
            if (s.changes) EXPECT_LT(TitleAlpha(), 0.9f) << "the title fades out for its new text";
            else EXPECT_FLOAT_EQ(TitleAlpha(), 1.0f) << "no fade: the texts stay";
            Run(0.6f);
            EXPECT_EQ(box->title->text(), s.title);
            EXPECT_EQ(box->des->text(), s.description);
            EXPECT_FLOAT_EQ(TitleAlpha(), 1.0f);
            EXPECT_EQ(box->lastStar, s.star);
        }
    }
}

TEST_F(RateBoxTest, TheLowRatingTextUsesARealApostrophe) {
    const std::string text = RateBox::kLowDescription;
    EXPECT_NE(text.find("what\u2019s"), std::string::npos);
    EXPECT_NE(text.find("game\u2019s"), std::string::npos);
    // U+FFFD is the replacement character, which stands in for text that could not be decoded.
    EXPECT_EQ(text.find("\uFFFD"), std::string::npos);
}

TEST_F(RateBoxTest, SubmittingFourStarsThanksWithoutAReviewAndTheBoxOpensAgain) {
    Open();
    Tap(4);
    box->Submit();
    Run(0.8f);
    EXPECT_EQ(box->title->text(), RateBox::kThanksTitle);
    EXPECT_EQ(box->des->text(), RateBox::kThanksDescription);
    EXPECT_TRUE(box->thanksImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(box->thanksImage->color().a, 1.0f);
    EXPECT_FALSE(box->submitbtn->gameObject()->activeSelf());
    EXPECT_FALSE(box->textBox->gameObject()->activeSelf());
    EXPECT_TRUE(box->okBtn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(box->starBox->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(box->_reviewManager) << "no review below five stars";
    EXPECT_FALSE(Logged("In_App_Review"));
    box->OK();
    Run(0.6f);
    // Four stars do not count as rated, and that flag is what decides whether the box may open
    // again.
    EXPECT_FALSE(box->rated);
    box->OpenRateBox();
    EXPECT_TRUE(box->gameObject()->activeSelf());

    // It opens as it first did, so the player can rate again.
    Run(0.6f);
    EXPECT_EQ(box->title->text(), "ENJOYING THE GAME?");
    // The last rating has to be cleared too. Otherwise the next tap on 4 would count as staying
    // high, and the opening title would not give way to the high one.
    EXPECT_EQ(box->lastStar, 0);
    EXPECT_FALSE(box->okBtn->gameObject()->activeSelf());
    EXPECT_FALSE(box->thanksImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(box->starBox->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(Star(n)->image->sprite(), box->starBox->off);
    Tap(4);
    EXPECT_EQ(box->title->text(), RateBox::kHighTitle);
    EXPECT_TRUE(box->submitbtn->gameObject()->activeSelf());
}

TEST_F(RateBoxTest, SubmittingFiveStarsStartsTheReviewAndTheBoxNeverOpensAgain) {
    Open();
    Tap(5);
    box->Submit();
    Run(0.1f);
    EXPECT_TRUE(box->_reviewManager);
    EXPECT_TRUE(Logged("In_App_Review - "));
    // Longer than the 2 s wait inside the review, so it has ended before the box is closed.
    Run(2.5f);
    box->OK();
    Run(0.6f);
    EXPECT_TRUE(box->rated);
    box->OpenRateBox();
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // A refused opening must leave the stage input alone, as no OK would follow to give it back.
    EXPECT_FALSE(input->disableInput);
}

TEST_F(RateBoxTest, AFailedReviewIsLoggedAndEnds) {
    Sdk::GameServices::ReviewManager::SetOutcome(Sdk::GameServices::ReviewErrorCode::PlayStoreNotFound,
                                                 Sdk::GameServices::ReviewErrorCode::NoError);
    Open();
    // Calls the review directly and watches it until it is done. The limit of 0.5 s is well under
    // the 2 s wait, so running into that wait would fail the test.
    auto review = box->InAppReview();
    EXPECT_TRUE(RunUntil([&review] { return review.IsDone(); }, 0.5f)) << "no 2 s wait after an error";
    EXPECT_TRUE(Logged("In_App_Review - requesting the review flow failed"));
}

TEST_F(RateBoxTest, LoweringTheRatingPutsOutTheHigherStarsAndPopsTheLitOnesAgain) {
    Open();
    Tap(5);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(Star(n)->image->sprite(), box->starBox->on);
    box->starBox->SetStar(3);
    // Five stars at 0, 0.1, 0.2, 0.3 and 0.4 s are all set by 0.45 s, though the last pops may
    // still be running.
    Run(0.45f); // the walk sets one star every 0.1 s
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Star(n)->image->sprite(), n <= 3 ? box->starBox->on : box->starBox->off);
    }
    Run(1.0f);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Star(n)->transform()->localScale(), Engine::Vector3::one()) << "every pop springs back";
        // A pop moves the star as well as scaling it, so both must return, or repeated taps would
        // let the star drift.
        EXPECT_EQ(Star(n)->transform()->localPosition(), Star(n)->basePos);
    }

    // A lit star pops on every tap; an unlit one that stays unlit does not.
    box->starBox->SetStar(3);
    Run(0.45f);
    // One more frame, so that a tween begun at the end of the walk would be active by now.
    Run(1.0f / 60.0f);
    EXPECT_FALSE(Star(4)->scaleTween.IsActive());
    EXPECT_FALSE(Star(5)->moveTween.IsActive());
    box->starBox->SetStar(3);
    // Soon after the tap, while star 1 is still in the first part of its pop, where it shrinks and
    // sinks.
    Run(0.05f);
    EXPECT_TRUE(Star(1)->scaleTween.IsActive());
    EXPECT_LT(Star(1)->transform()->localScale().x, 1.0f);
    EXPECT_LT(Star(1)->transform()->localPosition().y, Star(1)->basePos.y) << "the dip";
}

} // namespace
} // namespace Quenza::Gulmora::Testing
