#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Skeletal {

/// One named animation of a skeleton and how long it runs, seconds.
struct Animation {
    std::string name;
    float duration = 0.0f;
};

/// A skeleton's animations and skins. The figures the game shows are made in code (see the figure
/// catalogue); a figure adds its parts and keys, which the player draws.
struct SkeletonData {
    std::string name;                   ///< the figure's name, for the log
    std::vector<Animation> animations;  ///< by name; names are unique
    std::vector<std::string> skins;     ///< skin names ("default" first)

    /// The animation named `name`, or null.
    const Animation* FindAnimation(const std::string& animationName) const;
};

/// One animation playing on a track.
class TrackEntry {
public:
    const Animation* animation = nullptr; ///< what plays (never null for a live entry)
    bool loop = false;                    ///< starts again at its end
    float trackTime = 0.0f;               ///< seconds since it started (its delay excluded)
    float delay = 0.0f;                   ///< seconds left before it starts (queued entries)
    /// Called each time the animation reaches its end (every loop of a looping one).
    std::function<void(TrackEntry&)> Complete;

    /// The animation's duration, seconds.
    float AnimationEnd() const { return animation ? animation->duration : 0.0f; }
    /// Where in the animation it is now, seconds (wraps for a looping one, holds at the end otherwise).
    float AnimationTime() const;
};

/// The tracks of one skeleton: each plays one animation at a time, with a queue behind it.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : m_data(std::move(data)) {}

    /// The data animations are looked up in.
    void SetData(std::shared_ptr<const SkeletonData> data) { m_data = std::move(data); }
    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }

    /// Plays `name` on `track` at once, replacing what plays and clearing the queue; null (logged) for an
    /// unknown name, which leaves the track as it was.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` to start `delay` seconds after the current entry ends (at once on an empty track).
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    /// Stops `track` and drops its queue.
    void ClearTrack(int track);
    /// Stops every track.
    void ClearTracks();
    /// What plays on `track` now, or null.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    /// Advances every track by `delta` seconds: ends, loops and queued entries, calling `Complete`.
    void Update(float delta);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    Track* FindTrack(int track, bool create);
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<std::pair<int, Track>> m_tracks;
};

} // namespace Sdk::Skeletal
