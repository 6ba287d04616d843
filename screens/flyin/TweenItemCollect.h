#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"

namespace Engine {
class Image;
class Sprite;
class TextLabel;
class Transform;
} // namespace Engine

namespace LiveOps::UI {

/// The path a flying picture follows between two points.
enum class TweenMoveType {
    Liner = 0,           ///< straight, each axis by its own curve
    SphericalLinear = 1, ///< along the spherical interpolation of the two points (as vectors from the origin)
    Jump = 2,            ///< a quadratic arc raised by the distance between the points
};

/// Where a picture flying from `from` to `to` (world positions) stands at curve values `x` and `y` of its
/// flight; z is always 0.
Engine::Vector3 CurveMove(TweenMoveType type, Engine::Vector3 from, Engine::Vector3 to, float x, float y);

/// Seconds a flight over `distance` (world units) takes at `speed`, at the frame time of now: distance ÷ speed
/// × (frame time ÷ 0.016). The speeds are tuned at a 0.016 s frame, where they are units per second; a
/// slower frame stretches the flight in proportion.
float FlightDuration(float distance, float speed);

/// The punch of a counter or button a reward reaches: its scale set to 1 and punched by 0.1 over 0.4 s (10
/// swings) on unscaled time, a punch of the same target started earlier replaced.
void PunchTarget(Engine::Transform* target);

/// One flying icon's picture.
class TweenItem : public Engine::Cloneable<TweenItem, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> imgIcon; ///< the icon (may be missing)
    void OnRemap(const Engine::RefRemap& remap) override { remap(imgIcon); }
};

/// The look and timing of a burst of flying icons; defaults are those of a new settings asset.
struct TweenItemCollectSettings {
    float radiusPerParticle = 10.0f; ///< spread per icon; also the icons' least distance without an icon size
    float startYOffset = 100.0f;     ///< how far each icon rises before it flies (starting half of it lower)
    float scaleUpDuration = 0.2f;    ///< seconds of the scale-up from 0; 0 or less: none
    float fadeInDuration = 0.3f;     ///< seconds of the fade-in and of the rise
    bool enabledTextEffect = true;   ///< fade the value label in and out
    TweenMoveType moveType = TweenMoveType::Liner;
    float moveDelay = 0.5f;          ///< seconds between the rise and the flight
    int moveSpeed = 2000;            ///< see `FlightDuration`
    float emitDelay = 0.1f;          ///< seconds between two icons' emissions
    Engine::AnimationCurve posXOverMoveTime = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve posYOverMoveTime = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve scaleXOverMoveTime = Engine::AnimationCurve::Linear(0, 1, 1, 1);
    Engine::AnimationCurve scaleYOverMoveTime = Engine::AnimationCurve::Linear(0, 1, 1, 1);
};

/// A burst of icons that appear around a source, rise a little and fly one after another to a target, with
/// an optional value label. It reports each icon's start and arrival by index and tells its progress
/// through `CurState`; it hides itself when the last icon has arrived. A template in the effect manager's
/// pools.
class TweenItemCollect : public Engine::Cloneable<TweenItemCollect, Engine::MonoBehaviour> {
public:
    enum class State {
        None = 0,
        Appear = 1,      ///< the first icon appears
        Move = 2,        ///< the first icon flies
        MoveOneHalf = 3, ///< the middle icon (index count ÷ 2) is past half of its flight
        Hide = 4,        ///< the last icon has arrived
    };

    /// One flight.
    struct MoveInfo {
        Engine::Ref<Engine::Transform> moveFrom;       ///< the source (its world position)
        Engine::Ref<Engine::Transform> moveTo;         ///< the target, followed while it moves
        int count = 1;                                 ///< icons
        Engine::Vector3 sizeIcon;                      ///< x, y: each icon's size; x ≤ 0 keeps the template's
        std::string displayValue;                      ///< the label ("" hides it)
        std::function<void(int)> onStarted;            ///< an icon's sequence starts (its index)
        std::function<void(int)> onFinished;           ///< an icon has arrived (its index)
        std::shared_ptr<Engine::Sprite> icon;          ///< the icon picture; null keeps the template's
        float moveDelay = 0.0f;                        ///< seconds added to the settings' delay
    };

    Engine::Ref<Engine::Transform> m_initParent;       ///< where it goes back to when hidden
    std::vector<Engine::Ref<TweenItem>> m_fxItems;     ///< the icons; the first is the template of more
    MoveInfo m_moveInfo;                               ///< the current flight
    Engine::Ref<Engine::TextLabel> m_txtValue;         ///< the value label (optional)
    std::shared_ptr<TweenItemCollectSettings> m_settings = std::make_shared<TweenItemCollectSettings>();

    TweenItemCollect() = default;
    TweenItemCollect(const TweenItemCollect& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The progress of the current flight.
    State CurState() const { return m_state; }
    /// Stores `info` and plays it.
    void Play(MoveInfo info);
    /// Shows the effect and plays the stored flight from the start.
    void Play();
    /// Seconds before the last icon starts its flight.
    float GetWarmUpDuration() const;
    /// Seconds until the last icon arrives, at the frame time of now.
    float GetDuration() const;

protected:
    void OnDisable() override;

private:
    Engine::IEnumerator IEPlay();
    void Finish();
    State m_state = State::None;
    int m_playId = 0; // a new Play forgets the callbacks of the previous one
};

} // namespace LiveOps::UI
