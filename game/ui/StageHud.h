#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine

namespace Quenza::Gulmora {
class StageSession;
struct CompleteStageParameter;
struct LoadStageParameter;

// --- texts ------------------------------------------------------------------------------------------
/// Seconds left as minutes and two-digit seconds ("1:05"); a negative count reads "0:00".
std::string FormatTimeLeft(int seconds);
/// "Level " + (stage + 1), or "Custom Level" for a developer load.
std::string LevelLabel(const LoadStageParameter& request);
/// The end-of-stage banner's text: the localized congratulation for a win (English when the table has none),
/// "Time's up!" or "You die!" for a loss.
std::string ResultText(const CompleteStageParameter& result);

/// The stage's state drawn on a canvas over the 3D view until the game's screens exist: the level, the
/// countdown with its bar, the hole's size and experience, the coin and special-item counters, one entry per
/// mission (icon and count left, ticked when done), the count-in, a banner once the stage has ended, and a
/// loading cover while a stage is being built.
/// It builds its objects under its own (canvas) object when it wakes and reads the session every frame.
class StageHud : public Engine::MonoBehaviour {
public:
    /// One mission's entry: the edible's icon and the count still to swallow.
    struct MissionEntry {
        std::string id;                       ///< the mission edible's id
        Engine::Ref<Engine::GameObject> root; ///< the entry's object
        Engine::Ref<Engine::Image> icon;      ///< the edible's icon (dimmed when done)
        Engine::Ref<Engine::TextLabel> count; ///< the count left (hidden when done)
        Engine::Ref<Engine::GameObject> tick; ///< the done mark
    };
    /// A collected-item counter: icon and count, shown while the stage's counter shows.
    struct Counter {
        Engine::Ref<Engine::GameObject> root; ///< the counter, active while shown
        Engine::Ref<Engine::Image> icon;      ///< the item's icon
        Engine::Ref<Engine::TextLabel> count; ///< the count
        std::string iconName;                 ///< the icon drawn now
    };

    /// The session read (not owned; it outlives the HUD's object).
    const StageSession* session = nullptr;

    // --- the HUD's parts (built on Awake) ---------------------------------------------------------
    Engine::Ref<Engine::RectTransform> safeArea;     ///< the screen's safe area, every part lies inside it
    Engine::Ref<Engine::GameObject> content;         ///< everything but the banner; hidden without a stage
    Engine::Ref<Engine::TextLabel> levelText;        ///< "Level 3" or "Custom Level"
    Engine::Ref<Engine::TextLabel> timeText;         ///< the countdown, red in its last 10 seconds
    Engine::Ref<Engine::RectTransform> timeFill;     ///< the countdown bar's fill (its width is the time left)
    Engine::Ref<Engine::GameObject> holeInfo;        ///< the hole's size and experience, shown once the hole exists
    Engine::Ref<Engine::TextLabel> sizeText;         ///< "Size 2": the hole's level
    Engine::Ref<Engine::RectTransform> expFill;      ///< the experience bar's fill (its width is the share earned)
    Counter coins;                                   ///< the coin counter
    Counter specialItems;                            ///< the special-item counter
    Engine::Ref<Engine::RectTransform> missionRow;   ///< holds the mission entries, centred
    std::vector<MissionEntry> missions;              ///< one per mission, in mission order
    Engine::Ref<Engine::TextLabel> countInText;      ///< the count-in in the middle of the screen
    Engine::Ref<Engine::GameObject> banner;          ///< the end-of-stage banner, active once there is a result
    Engine::Ref<Engine::Image> bannerBack;           ///< its band (green for a win, red for a loss)
    Engine::Ref<Engine::TextLabel> bannerText;       ///< its text
    Engine::Ref<Engine::GameObject> loadingCover;    ///< covers the screen while no stage is built, under the bars
    Engine::Ref<Engine::CanvasGroup> coverGroup;     ///< the cover's fade
    Engine::Ref<Engine::TextLabel> coverText;        ///< the level being built

    /// Brings every part up to date with the session (run each frame after the game's updates).
    void Refresh();
    /// Whether the loading cover hides the whole scene now (shown at full opacity).
    bool CoverOpaque() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Build();
    void RefreshMissions();
    void RefreshCounter(Counter& counter, bool shown, const std::string& icon, int count, const char* fallbackIcon);
    void RebuildMissions(const std::vector<std::string>& ids);
    void RefreshCover(bool built);
    std::string m_levelLabel;
    float m_coverAlpha = 1.0f;
};

/// Builds the stand-in HUD for `session` on a screen-space canvas of its own and answers it; null (logged)
/// without a session.
StageHud* InstallStageHud(const StageSession* session);

} // namespace Quenza::Gulmora
