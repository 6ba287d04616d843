#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "sdk/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
class Sprite;
class TextLabel;
class Transform;
} // namespace Engine

namespace Sdk::GameServices {
class ReviewManager;
}

class StarBox;
class StarRate;

/// A self-contained rating prompt over the game: fades in, blocks the stage's touch input while open, lets
/// the player tap one to five stars, changes its title and text with the rating (low: 1 to 3, high: 4 and
/// 5), thanks the player on submit and starts the store's in-app review for five stars. After five stars
/// it never opens again; lower ratings leave it free to open again after OK.
class RateBox : public Engine::Cloneable<RateBox, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::CanvasGroup> panel;   ///< the whole box; faded in and out
    Engine::Ref<StarBox> starBox;             ///< the star row
    Engine::Ref<Engine::Transform> textBox;   ///< the text area shown once a star is tapped
    Engine::Ref<Engine::Transform> submitbtn; ///< submit button
    Engine::Ref<Engine::Transform> okBtn;     ///< OK button shown after submitting
    Engine::Ref<Engine::TextLabel> des;       ///< description line (faded by its canvas group)
    Engine::Ref<Engine::TextLabel> title;     ///< title line (faded by its canvas group)
    float smallBoxHeight = 300.0f;            ///< box height before a tap (layout only)
    float bigBoxHeight = 460.0f;              ///< box height from the first tap
    Engine::Ref<Engine::Image> thanksImage;   ///< thank-you picture
    Sdk::Tween::Tween desTextFadeTween;       ///< the running description fade
    Sdk::Tween::Tween titleTextFadeTween;     ///< the running title fade
    int lastStar = 0;                         ///< the last rating tapped, 0 before any
    bool rated = false;                       ///< five stars were given: the box does not open again
    std::shared_ptr<Sdk::GameServices::ReviewManager> _reviewManager; ///< the review client of the last review
    bool m_submitted = false;                 ///< submitted since the last opening
    std::string m_firstTitle, m_firstDescription; ///< the texts of the first opening

    RateBox() = default;
    RateBox(const RateBox& other);

    /// Opens the box (nothing once rated or while it is open). A box submitted before opens as it first did
    /// (its first texts, unlit stars, no rating), so a player who gave fewer than five stars can rate again.
    void OpenRateBox();
    /// The star row's report of a rating (1 to 5): sizes the box and changes the texts when the rating
    /// moves between low and high.
    void SetStar(int star);
    /// Thanks the player; five stars start the in-app review.
    void Submit();
    /// Fades the box out and gives the stage its input back.
    void OK();
    /// Starts the in-app review.
    void RateAndReview();
    /// The in-app review: request the flow, launch it, wait 2 s; an error is logged and ends it.
    Engine::Task<> InAppReview();

    /// Texts of the box.
    static constexpr const char* kLowDescription = "Please let us know what\u2019s wrong so we could improve the game\u2019s quality!";
    static constexpr const char* kLowTitle = "Feedback is appreciated!";
    static constexpr const char* kHighDescription = "Please let us know how we can improve your experience!";
    static constexpr const char* kHighTitle = "AWESOME!!!";
    static constexpr const char* kThanksDescription = "Your satisfaction is our joy!";
    static constexpr const char* kThanksTitle = "THANK YOU!";

protected:
    void OnRemap(const Engine::RefRemap& remap) override;

private:
    void ResetForNewRating();
    void ChangeTexts(const char* description, const char* heading);
    static void ChangeText(Engine::TextLabel* label, const char* text, Sdk::Tween::Tween& handle);
};

/// The row of five stars; `SetStar` is the stars' button handler.
class StarBox : public Engine::Cloneable<StarBox, Engine::MonoBehaviour> {
public:
    std::vector<Engine::Ref<StarRate>> stars; ///< left to right
    std::shared_ptr<Engine::Sprite> on;            ///< a lit star
    std::shared_ptr<Engine::Sprite> off;           ///< an unlit star

    /// Shows every star unlit at rest, without animation.
    void ResetStars();
    /// Lights stars 1 to `star` and puts out the rest, one every 0.1 s (a new tap stops the last tap's walk,
    /// so quick taps end on the last rating), and tells the box of the rating.
    void SetStar(int star);

protected:
    void OnRemap(const Engine::RefRemap& remap) override {
        for (auto& star : stars) remap(star);
    }

private:
    Engine::IEnumerator IE_SetStars(int star);
    Engine::Coroutine m_routine;
};

/// One star of the row: shows lit or unlit with a pop (squash, turn and dip, each springing back).
class StarRate : public Engine::Cloneable<StarRate, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> image;   ///< the star's picture (its own image, taken on the first frame)
    Sdk::Tween::Tween scaleTween;       ///< the running squash
    Sdk::Tween::Tween rotateTween;      ///< the running turn
    Sdk::Tween::Tween moveTween;        ///< the running dip
    Engine::Vector3 basePos;            ///< the resting local position

    /// Shows `sprite` (lit when `isOn`) with the pop; an unlit star already showing `sprite` stays still.
    void SetState(const std::shared_ptr<Engine::Sprite>& sprite, bool isOn);

protected:
    void OnRemap(const Engine::RefRemap& remap) override { remap(image); }
    void Start() override;
};

/// The rating box under `parent` (the screen's canvas), closed; open it with `OpenRateBox`.
RateBox* BuildRateBox(Engine::Transform* parent);
