#include "sdk/skeletal/SkeletonAnimation.h"

#include <cmath>

#include "engine/log/Log.h"

namespace Sdk::Skeletal {

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

float TrackEntry::AnimationTime() const {
    const float end = AnimationEnd();
    if (end <= 0.0f) return 0.0f;
    if (loop) return std::fmod(trackTime, end);
    return trackTime < end ? trackTime : end;
}

AnimationState::Track* AnimationState::FindTrack(int track, bool create) {
    for (auto& [index, t] : m_tracks)
        if (index == track) return &t;
    if (!create) return nullptr;
    m_tracks.emplace_back(track, Track{});
    return &m_tracks.back().second;
}

namespace {
std::unique_ptr<TrackEntry> MakeEntry(const SkeletonData* data, const std::string& name, bool loop) {
    const Animation* animation = data ? data->FindAnimation(name) : nullptr;
    if (!animation) {
        Engine::Log::Error("Skeleton " + Engine::Log::Quote(data ? data->name : std::string("(none)")) +
                           " has no animation " + Engine::Log::Quote(name));
        return nullptr;
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    return entry;
}
} // namespace

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = MakeEntry(m_data.get(), name, loop);
    if (!entry) return nullptr;
    Track* t = FindTrack(track, true);
    t->queue.clear();
    t->current = std::move(entry);
    return t->current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto entry = MakeEntry(m_data.get(), name, loop);
    if (!entry) return nullptr;
    entry->delay = delay > 0.0f ? delay : 0.0f;
    Track* t = FindTrack(track, true);
    if (!t->current && t->queue.empty()) {
        t->current = std::move(entry);
        return t->current.get();
    }
    t->queue.push_back(std::move(entry));
    return t->queue.back().get();
}

void AnimationState::ClearTrack(int track) {
    if (Track* t = FindTrack(track, false)) {
        t->current.reset();
        t->queue.clear();
    }
}

void AnimationState::ClearTracks() { m_tracks.clear(); }

TrackEntry* AnimationState::GetCurrent(int track) {
    Track* t = FindTrack(track, false);
    return t ? t->current.get() : nullptr;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    return const_cast<AnimationState*>(this)->GetCurrent(track);
}

void AnimationState::Update(float delta) {
    for (auto& [index, t] : m_tracks) {
        float left = delta;
        // An entry that ends within the step hands the rest of the step to the next one.
        while (t.current && left >= 0.0f) {
            TrackEntry& e = *t.current;
            if (e.delay > 0.0f) {
                const float wait = e.delay < left ? e.delay : left;
                e.delay -= wait;
                left -= wait;
                if (e.delay > 0.0f) break;
            }
            const float end = e.AnimationEnd();
            const float before = e.trackTime;
            e.trackTime += left;
            if (e.loop) {
                if (end > 0.0f) {
                    const int loops = static_cast<int>(e.trackTime / end) - static_cast<int>(before / end);
                    for (int i = 0; i < loops && e.Complete; ++i) e.Complete(e);
                }
                // A looping entry hands over to the queue at the end of the loop it is in.
                if (t.queue.empty() || e.trackTime < end) break;
                left = 0.0f;
            } else {
                if (before < end && e.trackTime >= end && e.Complete) e.Complete(e);
                // A finished entry with nothing queued holds its last pose.
                if (e.trackTime < end || t.queue.empty()) break;
                left = e.trackTime - end;
            }
            auto next = std::move(t.queue.front());
            t.queue.erase(t.queue.begin());
            t.current = std::move(next);
        }
    }
}

} // namespace Sdk::Skeletal
