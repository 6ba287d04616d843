/*
 * Collects a figure piece by piece and turns it into one shared, read-only SkeletonData with a
 * texture atlas. Bones, slots, attachments and animations are appended to vectors, and the index a
 * call answers is how later calls refer to that piece. Each attachment has its painter and its
 * pixel size at the same index in two side lists. Build lays the pictures out, writes texture
 * coordinates into the attachments, hands the painters to the atlas and leaves the builder with
 * fresh data.
 */
#include "sdk/skeletal/SkeletonBuilder.h"

#include <algorithm>
#include <numeric>

#include "engine/log/Log.h"
#include "engine/render/UITexture.h"

namespace Sdk::Skeletal {

SkeletonBuilder::SkeletonBuilder(std::string name, Engine::Vector2 size) : m_data(std::make_shared<SkeletonData>()) {
    m_data->name = std::move(name);
    m_data->size = size;
    // The default skin goes in first because SkeletonGraphic falls back to the front skin for
    // slots that the chosen skin leaves out.
    m_data->skins.push_back(SkinData{"default", {}});
}

int SkeletonBuilder::Bone(const std::string& name, int parent, Engine::Vector2 position, float rotation,
                          Engine::Vector2 scale) {
    const int index = static_cast<int>(m_data->bones.size());
    // A parent must come before its children, since SkeletonGraphic places the bones in one
    // forward pass. The third bone, index 2, can take 0, 1 or a negative parent.
    if (parent >= index) {
        Engine::Log::Error("Bone " + Engine::Log::Quote(name) + " names a parent not made yet; made a root");
        parent = -1;
    }
    m_data->bones.push_back(BoneData{name, parent, position, rotation, scale});
    return index;
}

int SkeletonBuilder::Slot(const std::string& name, int bone, Engine::Color color) {
    m_data->slots.push_back(SlotData{name, bone, color});
    return static_cast<int>(m_data->slots.size()) - 1;
}

// Finds the skin or adds an empty one. The reference points into the vector, so it holds only
// until another skin is added.
SkinData& SkeletonBuilder::SkinNamed(const std::string& name) {
    for (SkinData& s : m_data->skins)
        if (s.name == name) return s;
    m_data->skins.push_back(SkinData{name, {}});
    return m_data->skins.back();
}

int SkeletonBuilder::Attach(int slot, const std::string& name, const Engine::ShapePainter& picture,
                            Engine::Vector2 size, Engine::Vector2 offset, float rotation, const std::string& skin) {
    const int index = static_cast<int>(m_data->attachments.size());
    m_data->attachments.push_back(AttachmentData{name, Engine::Vector4(), size, offset, rotation});
    m_pictures.push_back(picture);
    m_pictureSizes.emplace_back(picture.width(), picture.height());
    SkinData& s = SkinNamed(skin);
    // A skin has one entry per slot, so a second picture replaces the first there. The replaced
    // attachment keeps its index and its room in the atlas.
    for (auto& entry : s.entries)
        if (entry.first == slot) {
            entry.second = index;
            return index;
        }
    s.entries.emplace_back(slot, index);
    return index;
}

int SkeletonBuilder::AddAnimation(const std::string& name, float duration) {
    m_data->animations.push_back(Animation{name, duration, {}, {}});
    return static_cast<int>(m_data->animations.size()) - 1;
}

void SkeletonBuilder::Key(int animation, TimelineKind kind, int target, float time, Engine::Vector4 value,
                          KeyCurve curve) {
    // at() throws std::out_of_range for an unknown index; a negative one turns into a huge
    // unsigned value and is caught as well.
    Animation& a = m_data->animations.at(static_cast<std::size_t>(animation));
    Timeline* line = nullptr;
    for (Timeline& l : a.timelines)
        if (l.kind == kind && l.target == target) line = &l;
    if (!line) {
        a.timelines.push_back(Timeline{kind, target, {}});
        line = &a.timelines.back();
    }
    // Keys may be added in any order and stay sorted by time. upper_bound places a key behind
    // those of equal time, so ties keep the order of the calls.
    const auto at = std::upper_bound(line->keys.begin(), line->keys.end(), time,
                                     [](float t, const Sdk::Skeletal::Key& k) { return t < k.time; });
    line->keys.insert(at, Sdk::Skeletal::Key{time, value, curve});
}

void SkeletonBuilder::Event(int animation, float time, const std::string& name) {
    auto& events = m_data->animations.at(static_cast<std::size_t>(animation)).events;
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const EventKey& k) { return t < k.time; });
    events.insert(at, EventKey{time, name});
}

std::shared_ptr<const SkeletonData> SkeletonBuilder::Build() {
    // Shelves, tallest pictures first, with a clear pixel between pictures so that filtering does not bleed.
    constexpr int kPad = 2;
    int width = 64;
    // The widest picture must fit with padding on both sides, or it would overrun even an empty
    // shelf: 600 pixels need 604, while anything up to 508 gets 512.
    for (const auto& [w, h] : m_pictureSizes) width = std::max(width, w + 2 * kPad);
    width = std::max(width, 512);
    std::vector<std::size_t> order(m_pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return m_pictureSizes[a].second > m_pictureSizes[b].second; });
    std::vector<std::pair<int, int>> places(m_pictures.size());
    int x = kPad, y = kPad, shelf = 0;
    for (std::size_t i : order) {
        const auto [w, h] = m_pictureSizes[i];
        // With two 300 by 200 pictures and a width of 512, the first sits at (2, 2) and moves x to
        // 304. The second would need 606, so it opens a shelf at y = 204, and the height becomes
        // 512, the first power of two that holds 406.
        if (x + w + kPad > width) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        places[i] = {x, y};
        x += w + kPad;
        shelf = std::max(shelf, h);
    }
    int height = 1;
    while (height < y + shelf + kPad) height *= 2;
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        const auto [w, h] = m_pictureSizes[i];
        const auto [px, py] = places[i];
        // This must run before the places are moved into the paint function below.
        m_data->attachments[i].uv =
            Engine::Vector4(static_cast<float>(px) / width, static_cast<float>(py) / height,
                            static_cast<float>(px + w) / width, static_cast<float>(py + h) / height);
    }
    // The pictures are painted into the atlas when it is first drawn or read.
    auto paint = [width, height, pictures = std::move(m_pictures), places = std::move(places)] {
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * height, Engine::Color32(0, 0, 0, 0));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const Engine::ShapePainter picture = pictures[i];
            const std::vector<Engine::Color32> own = picture.Pixels();
            const int w = picture.width();
            const auto [px, py] = places[i];
            for (int row = 0; row < picture.height(); ++row)
                std::copy_n(own.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                            pixels.begin() + static_cast<std::ptrdiff_t>(py + row) * width + px);
        }
        return pixels;
    };
    m_data->atlas = Engine::UITexture::FromSource(width, height, std::move(paint));
    m_data->atlas->name = m_data->name + " atlas";
    auto built = std::move(m_data);
    // Later calls on the builder now work on new data and cannot change the figure just handed
    // out.
    m_data = std::make_shared<SkeletonData>();
    m_pictures.clear();
    m_pictureSizes.clear();
    return built;
}

} // namespace Sdk::Skeletal
