/*
 * Plays keyed animations on numbered tracks and turns them into bone and slot values.
 * AnimationState::Update moves each track's current entry through time, raising events and
 * completions and handing over to queued entries; Apply then samples the entries' timelines into a
 * Pose without advancing anything. A handler may change tracks in the middle of an update, so the
 * track is looked up again after a handler returns and its step ends if the entry was replaced.
 * Entries point straight into the skeleton data, which the state keeps alive through a shared
 * pointer.
 */
#include "sdk/skeletal/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Sdk::Skeletal {

int SkinData::Find(int slot) const {
    for (const auto& [s, attachment] : entries)
        if (s == slot) return attachment;
    return -1;
}

// The result points into the vector, so it is good only while the data lives and `animations` is
// not changed.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const SkinData* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const SkinData& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

int SkeletonData::FindBone(const std::string& n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

float Ease(KeyCurve curve, float f) {
    switch (curve) {
    case KeyCurve::Linear: return f;
    // Weight 0 holds the earlier key's value until the next key's time, where Evaluate moves on to
    // the next pair.
    case KeyCurve::Stepped: return 0.0f;
    case KeyCurve::EaseOut: return 1.0f - (1.0f - f) * (1.0f - f);
    case KeyCurve::EaseIn: return f * f;
    // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    case KeyCurve::EaseInOut: return f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f);
    case KeyCurve::BackOut: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        const float g = f - 1.0f;
        // The weight passes 1 before settling there: f = 0.5 gives about 1.088. Lerp does not
        // clamp, so the value overshoots the next key and comes back.
        return 1.0f + c3 * g * g * g + c1 * g * g;
    }
    }
    return f;
}

Engine::Vector4 Lerp(const Engine::Vector4& a, const Engine::Vector4& b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
}

} // namespace

Engine::Vector4 Timeline::Evaluate(float time) const {
    if (keys.empty()) return Engine::Vector4();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave `time` strictly inside the key range, so the walk stops before the
    // last key and keys[i + 1] exists. Of several keys at one time the last is taken, which makes
    // the value jump there.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const float span = b.time - a.time;
    // With keys at 0 and 2, time 0.5 gives f = 0.25; the earlier key's curve shapes it, so EaseIn
    // makes the weight 0.0625.
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return Lerp(a.value, b.value, Ease(a.curve, f));
}

Pose Pose::Setup(const SkeletonData& data) {
    Pose pose;
    pose.bones.reserve(data.bones.size());
    // Bones and slots are pushed in data order because timeline targets are indices into these
    // lists.
    for (const BoneData& b : data.bones) pose.bones.push_back({b.position, b.rotation, b.scale});
    pose.slots.reserve(data.slots.size());
    for (const SlotData& s : data.slots) pose.slots.push_back(s.color);
    return pose;
}

void Pose::Apply(const SkeletonData& data, const Animation& animation, float time) {
    for (const Timeline& line : animation.timelines) {
        const Engine::Vector4 v = line.Evaluate(time);
        // A negative target turns into a huge index here and fails the bounds checks below, so its
        // timeline is skipped.
        const auto target = static_cast<std::size_t>(line.target);
        if (line.kind == TimelineKind::Color) {
            if (target < slots.size()) slots[target] = Engine::Color(v.x, v.y, v.z, v.w);
            continue;
        }
        if (target >= bones.size() || target >= data.bones.size()) continue;
        // Bone values start from the setup, not from the current pose, so applying twice does not
        // add up and a later track replaces an earlier one's property: setup rotation 30 with a
        // key value of 15 gives 45 whatever the bone held. Properties without a timeline keep what
        // the pose had.
        const BoneData& setup = data.bones[target];
        Bone& bone = bones[target];
        switch (line.kind) {
        case TimelineKind::Translate: bone.position = setup.position + Engine::Vector2(v.x, v.y); break;
        case TimelineKind::Rotate: bone.rotation = setup.rotation + v.x; break;
        case TimelineKind::Scale: bone.scale = Engine::Vector2(setup.scale.x * v.x, setup.scale.y * v.y); break;
        case TimelineKind::Color: break;
        }
    }
}

float TrackEntry::AnimationTime() const {
    const float end = AnimationEnd();
    // Keeps fmod from dividing by a zero duration, which would give NaN.
    if (end <= 0.0f) return 0.0f;
    // With a duration of 2, track time 4.5 gives 0.5 here, while a one-shot entry holds at 2.
    if (loop) return std::fmod(trackTime, end);
    return trackTime < end ? trackTime : end;
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    // Entries hold raw pointers into the old data, so none may outlive the change.
    m_tracks.clear();
}

AnimationState::Track* AnimationState::FindTrack(int track, bool create) {
    // The binary search needs m_tracks sorted by index, and inserting at the place it finds keeps
    // that order. An insert can move the tracks in memory, so a Track pointer must not be kept
    // across one.
    auto it = std::lower_bound(m_tracks.begin(), m_tracks.end(), track,
                               [](const Track& t, int index) { return t.index < index; });
    if (it != m_tracks.end() && it->index == track) return &*it;
    if (!create) return nullptr;
    Track t;
    t.index = track;
    return &*m_tracks.insert(it, std::move(t));
}

namespace {
std::shared_ptr<TrackEntry> MakeEntry(const SkeletonData* data, const std::string& name, bool loop) {
    const Animation* animation = data ? data->FindAnimation(name) : nullptr;
    if (!animation) {
        Engine::Log::Error("Skeleton " + Engine::Log::Quote(data ? data->name : std::string("(none)")) +
                           " has no animation " + Engine::Log::Quote(name));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    return entry;
}
} // namespace

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    // Made before the track is touched, so an unknown name changes nothing and creates no track.
    auto entry = MakeEntry(m_data.get(), name, loop);
    if (!entry) return nullptr;
    Track* t = FindTrack(track, true);
    t->queue.clear();
    // The replaced entry gets no Complete call. The track owns the new one, so the returned
    // pointer is good only while the track holds it.
    t->current = std::move(entry);
    return t->current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto entry = MakeEntry(m_data.get(), name, loop);
    if (!entry) return nullptr;
    entry->delay = delay > 0.0f ? delay : 0.0f;
    Track* t = FindTrack(track, true);
    // An entry on an empty track becomes current at once, even while its delay runs. A finished
    // entry holding its last pose is still current, so a new one is queued behind it.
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
    const float scaled = delta * timeScale;
    // A zero, negative or NaN step does nothing, so tracks cannot run backwards.
    if (!(scaled > 0.0f)) return;
    // A Complete handler may add or clear tracks: walk the indices there were, looking each up again.
    std::vector<int> indices;
    indices.reserve(m_tracks.size());
    for (const Track& t : m_tracks) indices.push_back(t.index);
    for (int index : indices) UpdateTrack(index, scaled);
}

void AnimationState::UpdateTrack(int index, float delta) {
    float left = delta;
    // Each pass plays one entry up to its end or the end of the step; a hand-over passes on the rest. The
    // bound only stops a queue of zero-length entries from spinning.
    for (int pass = 0; pass < 64; ++pass) {
        Track* t = FindTrack(index, false);
        if (!t || !t->current) return;
        std::shared_ptr<TrackEntry> e = t->current; // kept alive while its handler runs
        if (e->delay > 0.0f) {
            // The delay is paid out of the step: a delay of 0.25 in a step of 1 leaves 0.75 to
            // play.
            const float wait = std::min(e->delay, left);
            e->delay -= wait;
            left -= wait;
            if (e->delay > 0.0f) return;
        }
        const float end = e->AnimationEnd();
        const float before = e->trackTime;
        const auto stillCurrent = [&] {
            Track* now = FindTrack(index, false);
            return now && now->current == e;
        };
        if (e->loop) {
            if (end <= 0.0f) {
                // A zero-length loop ends once a step.
                e->trackTime += left;
                if (e->Complete) e->Complete(*e);
                if (!stillCurrent()) return;
            } else {
                // Queued entries take over at the end of the loop the entry is in.
                const float boundary = (std::floor(before / end) + 1.0f) * end;
                const bool queued = !t->queue.empty();
                if (!queued || before + left < boundary) {
                    if (!FireEvents(index, e, before, before + left)) return;
                    e->trackTime = before + left;
                    // Counts the loop ends passed: going from 1.5 to 4.5 with a duration of 2
                    // gives 2 - 0 = 2 Complete calls, made after all of the step's events.
                    const int loops = static_cast<int>(std::floor(e->trackTime / end) - std::floor(before / end));
                    for (int i = 0; i < loops; ++i) {
                        if (e->Complete) e->Complete(*e);
                        if (!stillCurrent()) return;
                    }
                    return;
                }
                if (!FireEvents(index, e, before, boundary)) return;
                e->trackTime = boundary;
                left = before + left - boundary;
                if (e->Complete) e->Complete(*e);
                if (!stillCurrent()) return;
            }
        } else {
            if (!FireEvents(index, e, before, std::min(before + left, end))) return;
            e->trackTime = before + left;
            if (e->trackTime < end) return;
            // Only time past the end goes on: duration 2, 1.5 played and a step of 1 pass on 0.5.
            // If the entry ended in an earlier step, `before` is the larger and the whole step is
            // passed on.
            left = e->trackTime - std::max(before, end);
            // Track time keeps growing while the last pose is held, so later steps come here
            // again; the flag keeps Complete to one call.
            if (!e->m_completed) {
                e->m_completed = true;
                if (e->Complete) e->Complete(*e);
                if (!stillCurrent()) return;
            }
        }
        // A finished entry with nothing queued holds its last pose (a looping one goes on looping).
        t = FindTrack(index, false);
        // The track was looked up again because a handler may have added tracks and moved the
        // list; it exists, since `e` was still current when last checked.
        if (t->queue.empty()) return;
        t->current = t->queue.front();
        t->queue.erase(t->queue.begin());
    }
}

bool AnimationState::FireEvents(int track, const std::shared_ptr<TrackEntry>& e, float from, float to) {
    if (!Event || !e->animation || e->animation->events.empty() || !(to > from)) return true;
    const float end = e->AnimationEnd();
    const auto stillCurrent = [&] {
        Track* now = FindTrack(track, false);
        return now && now->current == e;
    };
    // Walk the span loop by loop (a one-shot entry has a single one); an event fires when its time lies in
    // (from, to] of that loop, or at 0 on the entry's very first step.
    const int firstLoop = e->loop && end > 0.0f ? static_cast<int>(std::floor(from / end)) : 0;
    const int lastLoop = e->loop && end > 0.0f ? static_cast<int>(std::ceil(to / end)) - 1 : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        const float base = static_cast<float>(loop) * end;
        for (const EventKey& key : e->animation->events) {
            const float at = base + key.time;
            // On the first step `from` is 0, so an event at 0 would fail the `at > from` test;
            // later steps start above 0 and do not repeat it.
            const bool first = from <= 0.0f && at <= 0.0f;
            if (!(first || (at > from && at <= to))) continue;
            Event(*e, key.name);
            // False makes UpdateTrack drop the rest of the step, so an entry the handler put on
            // this track starts moving with the next Update.
            if (!stillCurrent()) return false;
        }
    }
    return true;
}

void AnimationState::Apply(Pose& pose) const {
    if (!m_data) return;
    for (const Track& t : m_tracks) {
        const TrackEntry* e = t.current.get();
        // An entry still waiting out its delay is skipped, so what lower tracks posed shows
        // through.
        if (!e || !e->animation || e->delay > 0.0f) continue;
        pose.Apply(*m_data, *e->animation, e->AnimationTime());
    }
}

} // namespace Sdk::Skeletal
