#include "app/StageHud.h"

#include <algorithm>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "game/core/Player.h"
#include "game/core/StageAssets.h"
#include "game/core/StageManager.h"
#include "game/core/StageSession.h"

namespace Gulmora::App {

namespace {

Engine::Color32 ToColor32(Engine::Color c, std::uint8_t alpha = 255) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return Engine::Color32(byte(c.r), byte(c.g), byte(c.b), alpha);
}

/// A bar at (x, y) of `w` × `h` pixels, filled to `fraction`.
void Bar(Engine::DrawList2D& list, float x, float y, float w, float h, float fraction, Engine::Color32 fill) {
    list.AddRect(Engine::Rect(x, y, w, h), Engine::Color32(20, 24, 32, 170));
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    if (f > 0.0f) list.AddRect(Engine::Rect(x + 2, y + 2, (w - 4) * f, h - 4), fill);
}

void Draw(const Quenza::Gulmora::StageSession& session, Engine::DrawList2D& list) {
    using namespace Quenza::Gulmora;
    const StageManager* manager = session.manager.Get();
    if (manager == nullptr || !manager->loadStageParameter || !manager->loadStageParameter->levelDefinition) return;
    const auto& level = *manager->loadStageParameter->levelDefinition;
    const float width = static_cast<float>(Engine::Screen::width()), height = static_cast<float>(Engine::Screen::height());
    const float margin = 16.0f, barHeight = 18.0f;
    float y = height - margin - barHeight;

    const int duration = std::max(1, level.GetDurationInSeconds(manager->IsIAA()));
    const int left = manager->stageTimer->Value();
    Bar(list, margin, y, width - 2 * margin, barHeight, static_cast<float>(left) / static_cast<float>(duration),
        left <= 10 ? Engine::Color32(235, 70, 60, 255) : Engine::Color32(245, 245, 245, 255));

    const Player* hole = manager->player.Get();
    if (hole) {
        y -= 10.0f;
        const float need = hole->holeConfig ? static_cast<float>(hole->holeConfig->GetRequiredXp(hole->level, false)) : 1.0f;
        Bar(list, margin, y, width - 2 * margin, 8.0f, need > 0.0f ? hole->exp / need : 0.0f, Engine::Color32(250, 200, 40, 255));
        const auto& asked = manager->loadStageParameter->swappedMissionList;
        const int count = static_cast<int>(asked.size());
        const float slot = count > 0 ? (width - 2 * margin) / static_cast<float>(count) : 0.0f;
        for (int i = 0; i < count && i < static_cast<int>(hole->missions.size()); ++i) {
            const auto& mission = asked[static_cast<std::size_t>(i)];
            const int remaining = std::max(0, hole->missions[static_cast<std::size_t>(i)].Count);
            const float done = mission.Count > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(mission.Count) : 1.0f;
            Engine::Color colour(0.8f, 0.8f, 0.8f);
            if (session.database)
                if (auto definition = session.database->FindEdible(mission.Id); definition && !definition->model.empty())
                    colour = StageAssets::ParseColor(definition->model.front().color);
            Bar(list, margin + slot * static_cast<float>(i) + 2, y - 30.0f, slot - 4, 22.0f, done, ToColor32(colour));
        }
    }
    if (session.result) {
        const Engine::Color32 banner = session.result->isWin ? Engine::Color32(70, 190, 90, 220) : Engine::Color32(210, 70, 60, 220);
        list.AddRect(Engine::Rect(0, height * 0.45f, width, height * 0.1f), banner);
    }
}

} // namespace

int InstallStageHud(const Quenza::Gulmora::StageSession* session) {
    return Engine::Graphics::AddOverlay([session](Engine::DrawList2D& list) {
        if (session) Draw(*session, list);
    }, 100);
}

} // namespace Gulmora::App
