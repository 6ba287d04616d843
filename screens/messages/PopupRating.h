#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Sprite;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
class SimpleTMPButton;
} // namespace Zandu::UI

namespace LiveOps::UI {

/// The five-star rating popup that the hub shows at the rating stages. It opens with three stars lit; a tap on
/// a star lights it and every star before it. Send closes it: four or five stars ask the platform for its
/// in-app review and mark the game as rated (no more automatic prompts); one to three open the feedback form
/// and leave it unrated.
class PopupRating : public Engine::Cloneable<PopupRating, Zandu::UI::PanelController> {
public:
    /// The feature name of its analytics records.
    static constexpr const char* kEventName = "rating";
    /// Stars from which a rating goes to the store's review rather than to the feedback form.
    static constexpr int kReviewStars = 4;
    /// The star lit up to on the first frame (0-based): three stars.
    static constexpr int kFirstStars = 2;

    /// One star: its button and the two looks its image shows.
    struct Star {
        Engine::Ref<Zandu::UI::JustButton> btnSelect;
        std::shared_ptr<Engine::Sprite> starOn, starOff;
        /// Whether the button's image shows `starOn`.
        bool IsOn() const;
        /// Shows `starOn` or `starOff`.
        void SetOn(bool on) const;
    };

    std::vector<Star> m_btnStars;                     ///< left to right
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnSend; ///< sends the rating
    Engine::Ref<Zandu::UI::PanelController> m_popupFeedback; ///< the feedback form (a scene panel)

    PopupRating() = default;
    PopupRating(const PopupRating& other);

    /// The copy hook of the panel system stays as it is beside the hub's `Init(isAutoShowed)`.
    using Zandu::UI::PanelController::Init;
    /// Logs the impression: "auto" when the hub showed it by itself, else "button".
    void Init(bool isAutoShowed);
    /// Lights the stars 0 to `selectedIndex`.
    void UpdateStars(int selectedIndex);
    /// The number of lit stars.
    int Stars() const { return m_star; }
    /// Closes the popup, then leads to the review or the feedback form by the stars.
    void Send();
    /// The panel's close, then the close record.
    void Back() override;

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;

private:
    int m_star = 0;
    bool m_listening = false;
};

/// Builds the rating popup as a template (the hub copies it when it first shows it). `feedback` is the scene's
/// feedback form, which a low rating opens.
PopupRating* BuildPopupRating(Zandu::UI::PanelController* feedback);

} // namespace LiveOps::UI
