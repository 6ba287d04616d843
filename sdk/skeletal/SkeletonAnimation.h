#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {
class UITexture;
}

namespace Sdk::Skeletal {

/// A bone's place relative to its parent (figure units, y up; rotation in degrees, anticlockwise).
struct BoneData {
    std::string name;
    int parent = -1; ///< index of the parent bone (before this one), -1 for a root
    Engine::Vector2 position;
    float rotation = 0.0f;
    Engine::Vector2 scale{1.0f, 1.0f};
};

/// What a slot holds: the draw order is the order of slots.
struct SlotData {
    std::string name;
    int bone = 0;                              ///< the bone it follows
    Engine::Color color = Engine::Color::white(); ///< setup tint
};

/// A picture region of the atlas placed on a slot's bone.
struct AttachmentData {
    std::string name;
    Engine::Vector4 uv;            ///< atlas coordinates (u0, v0, u1, v1), v from the bottom
    Engine::Vector2 size;          ///< figure units
    Engine::Vector2 offset;        ///< centre, in the bone's space
    float rotation = 0.0f;         ///< degrees, in the bone's space
};

/// A named set of attachments: for each slot it lists, the attachment shown there.
struct SkinData {
    std::string name;
    std::vector<std::pair<int, int>> entries; ///< (slot index, attachment index)

    /// The attachment this skin shows on `slot`, or -1.
    int Find(int slot) const;
};

/// What a timeline keys.
enum class TimelineKind {
    Translate, ///< bone: (x, y) added to the setup position
    Rotate,    ///< bone: x degrees added to the setup rotation
    Scale,     ///< bone: (x, y) multiplying the setup scale
    Color,     ///< slot: (r, g, b, a) replacing the setup tint
};

/// How a key eases into the next one.
enum class KeyCurve { Linear, Stepped, EaseOut, EaseIn, EaseInOut, BackOut };

/// One key: its time (seconds) and value.
struct Key {
    float time = 0.0f;
    Engine::Vector4 value;
    KeyCurve curve = KeyCurve::Linear;
};

/// The keys of one property of one bone or slot, in time order.
struct Timeline {
    TimelineKind kind = TimelineKind::Translate;
    int target = 0; ///< bone index (slot index for Color)
    std::vector<Key> keys;

    /// The value at `time`: held before the first key and after the last, eased between.
    Engine::Vector4 Evaluate(float time) const;
};

/// A named moment of an animation (the lid is open, a foot lands), seconds from its start.
struct EventKey {
    float time = 0.0f;
    std::string name;
};

/// One named animation of a skeleton: how long it runs, seconds, and what it moves.
struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<Timeline> timelines;
    std::vector<EventKey> events; ///< in time order
};

/// A figure's bones, slots, attachments, skins and animations, with the atlas its pictures are painted in.
/// The figures the game shows are made in code (`SkeletonBuilder`).
struct SkeletonData {
    std::string name;                   ///< the figure's name, for the log
    Engine::Vector2 size{100.0f, 100.0f}; ///< the area the figure fills, figure units, centred on the origin
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AttachmentData> attachments;
    std::vector<SkinData> skins;        ///< "default" first: it lists every slot's attachment
    std::vector<Animation> animations;  ///< by name; names are unique
    std::shared_ptr<Engine::UITexture> atlas;

    /// The animation named `animationName`, or null.
    const Animation* FindAnimation(const std::string& animationName) const;
    /// The skin named `skinName`, or null.
    const SkinData* FindSkin(const std::string& skinName) const;
    /// Index of the bone or slot named `n`, or -1.
    int FindBone(const std::string& n) const;
    int FindSlot(const std::string& n) const;
};

/// Where every bone and slot stands now, relative to their setup.
struct Pose {
    struct Bone {
        Engine::Vector2 position;
        float rotation = 0.0f;
        Engine::Vector2 scale{1.0f, 1.0f};
    };
    std::vector<Bone> bones;
    std::vector<Engine::Color> slots;

    /// The setup pose of `data`.
    static Pose Setup(const SkeletonData& data);
    /// Applies `animation` of `data` at `time` seconds over this pose.
    void Apply(const SkeletonData& data, const Animation& animation, float time);
};

/// One animation playing on a track.
class TrackEntry {
public:
    const Animation* animation = nullptr; ///< what plays (never null for a live entry)
    bool loop = false;                    ///< starts again at its end
    float trackTime = 0.0f;               ///< seconds since it started (its delay excluded)
    float delay = 0.0f;                   ///< seconds left before it starts (queued entries)
    /// Called each time the animation reaches its end (every loop of a looping one; once for one that does
    /// not loop). It may set, add or clear animations on the state.
    std::function<void(TrackEntry&)> Complete;

    /// The animation's duration, seconds.
    float AnimationEnd() const { return animation ? animation->duration : 0.0f; }
    /// Where in the animation it is now, seconds (wraps for a looping one, holds at the end otherwise).
    float AnimationTime() const;

private:
    friend class AnimationState;
    bool m_completed = false; // a one-shot entry has reported its end
};

/// The tracks of one skeleton: each plays one animation at a time, with a queue behind it. Tracks are posed
/// in ascending order, so a higher track overrides what a lower one keys.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : m_data(std::move(data)) {}

    /// The data animations are looked up in (clears every track).
    void SetData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }

    /// Multiplies the time given to Update.
    float timeScale = 1.0f;
    /// Called with the entry and the event's name each time a playing entry passes one of its animation's
    /// events (once per loop for a looping one; an event at 0 fires on the first step). It may set, add or
    /// clear animations; the rest of that step's events of the entry are then dropped.
    std::function<void(TrackEntry&, const std::string&)> Event;

    /// Plays `name` on `track` at once, replacing what plays and clearing the queue; null (logged) for an
    /// unknown name, which leaves the track as it was.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` to start `delay` seconds after the current entry ends (a looping one at the end of the
    /// loop it is in), or after `delay` seconds on an empty track. Null (logged) for an unknown name.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    /// Stops `track` and drops its queue.
    void ClearTrack(int track);
    /// Stops every track.
    void ClearTracks();
    /// What plays on `track` now, or null.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    /// Advances every track by `delta` seconds: ends, loops and queued entries, calling `Complete`. Time
    /// left over when an entry hands over goes on into the next.
    void Update(float delta);
    /// Poses `pose` with what plays on each track, lowest track first (entries still waiting out a delay
    /// leave it as it is).
    void Apply(Pose& pose) const;

private:
    struct Track {
        int index = 0;
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    Track* FindTrack(int track, bool create);
    void UpdateTrack(int track, float delta);
    /// Raises the events of `e` between track times `from` and `to`; false once `e` is no longer current.
    bool FireEvents(int track, const std::shared_ptr<TrackEntry>& e, float from, float to);
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Track> m_tracks; // by index, ascending
};

} // namespace Sdk::Skeletal
