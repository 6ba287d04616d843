/*
 * Builds and refreshes the home play button, which consists of three complete buttons of which one
 * is shown at a time. BuildPlayButton makes the looks under an inactive root, stores their objects
 * and labels in the component, then activates it. From then on Start and each level change run
 * RefreshPlayButton, which reads the player's stage, looks up that level's hardness in the
 * catalogue, and switches the looks and the label to match.
 */
#include "screens/home/PlayButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "game/level/Database.h"
#include "game/play/StageManager.h"
#include "game/progress/DataManager.h"
#include "screens/art/UIKit.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora::Home {

namespace {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;

/// Stage index past which the campaign repeats its levels.
constexpr int kLoopStart = 20;

/// A flame badge (hard levels); `twin` adds a second, smaller flame (extra hard).
std::shared_ptr<Engine::Sprite> FlameSprite(bool twin) {
    Engine::ShapePainter painter(64);
    // Draws one flame at scale `s` around `base`: a disc joined to a triangle that narrows towards
    // smaller y. At scale 1 from {32, 58} the disc is centred at y 46 and the tip lies at {35,
    // 14}, inside the 64 by 64 picture.
    const auto flame = [&](Vector2 base, float s) {
        const auto outer = Shapes::Union(Shapes::Circle({base.x, base.y - 12.0f * s}, 14.0f * s),
                                         Shapes::Triangle({base.x - 13.5f * s, base.y - 16.0f * s},
                                                          {base.x + 13.5f * s, base.y - 16.0f * s},
                                                          {base.x + 3.0f * s, base.y - 44.0f * s}));
        painter.Outlined(outer, UIKit::Palette::Gold, UIKit::Palette::Ink, 3.0f);
        painter.Fill(Shapes::Circle({base.x, base.y - 10.0f * s}, 7.0f * s), Color(1.0f, 0.97f, 0.75f, 1.0f));
    };
    if (twin) {
        // The smaller flame is painted first so that the larger one overlaps it where they meet.
        flame({20.0f, 60.0f}, 0.72f);
        flame({40.0f, 58.0f}, 1.0f);
    } else {
        flame({32.0f, 58.0f}, 1.0f);
    }
    return painter.ToSprite(twin ? "play_flames" : "play_flame");
}

/// One look: its drop shadow, the rounded body in `colour` with a shine, the badge and the level label.
Engine::GameObject* MakeLook(const char* name, Engine::Transform* parent, Color colour, std::shared_ptr<Engine::Sprite> badge,
                             const std::function<void()>& onPress, Engine::Ref<Engine::TextLabel>& label) {
    // The returned object is the full-size holder, so switching it off hides the body, badge and
    // label together. The label comes back through the `label` reference.
    Engine::RectTransform* look = UIKit::Fill(name, parent);
    // Matches the root size set in BuildPlayButton; the shine and label widths derive from it (266
    // and 260), so change both places together.
    const Vector2 size(300.0f, 110.0f);
    Engine::Image* body = UIKit::MakePanel("Body", look, colour, {0.5f, 0.5f}, Vector2::zero(), size);
    UIKit::MakeImage("Shine", body->transform(), UIKit::FlatSprite(), Color(1.0f, 1.0f, 1.0f, 0.28f), {0.5f, 1.0f},
                     {0.0f, -24.0f}, {size.x - 34.0f, 26.0f})
        ->raycastTarget = false;
    if (badge)
        UIKit::MakeImage("Badge", body->transform(), std::move(badge), Color::white(), {0.0f, 1.0f}, {22.0f, -6.0f},
                         {64.0f, 64.0f})
            ->raycastTarget = false;
    label = UIKit::MakeLabel("Level", body->transform(), "Level 1", 46.0f, {0.5f, 0.5f}, {0.0f, -2.0f}, {size.x - 40.0f, 80.0f});
    auto* button = body->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = body;
    body->raycastTarget = true; // the panel maker's images let touches through; the button's body takes them
    // The callback is captured by value, so each look keeps its own copy after the builder has
    // returned.
    if (onPress) button->onClick.Add([onPress] { onPress(); });
    return look->gameObject();
}

} // namespace

// m_subscribed is not copied: a clone has registered nothing yet and does so in its own Start.
PlayButton::PlayButton(const PlayButton& other)
    : Cloneable(other), m_playButton(other.m_playButton), m_playButtonHard(other.m_playButtonHard),
      m_playButtonSuperHard(other.m_playButtonSuperHard), m_txtLevelNormal(other.m_txtLevelNormal),
      m_txtLevelHard(other.m_txtLevelHard), m_txtLevelSuperHard(other.m_txtLevelSuperHard), database(other.database),
      playerModel(other.playerModel) {}

// Covers the references to scene objects, which the copy constructor takes over unchanged and
// which must lead to the clone's own looks. The catalogue and the player model are left out, so a
// clone keeps using the same ones.
void PlayButton::OnRemap(const Engine::RefRemap& remap) {
    remap(m_playButton);
    remap(m_playButtonHard);
    remap(m_playButtonSuperHard);
    remap(m_txtLevelNormal);
    remap(m_txtLevelHard);
    remap(m_txtLevelSuperHard);
}

void PlayButton::Start() {
    Zandu::EventDispatcher::AddListener(this, &PlayButton::OnLevelChanged);
    m_subscribed = true;
    RefreshPlayButton();
}

void PlayButton::OnDestroy() {
    // Start may never have run, for example on a button that was never active, so removal depends
    // on the flag.
    if (m_subscribed) Zandu::EventDispatcher::RemoveListener(this, &PlayButton::OnLevelChanged);
    m_subscribed = false;
}

void PlayButton::OnLevelChanged(const LiveOps::Config::LevelChangedEvent&) { RefreshPlayButton(); }

void PlayButton::RefreshPlayButton() {
    // Both sources are looked up on each refresh, so save data or a catalogue that appears later
    // is picked up by the next one. With no player data the stage is 0.
    LiveOps::Data::PlayerModel* model = playerModel;
    if (model == nullptr) {
        auto* collection = LiveOps::Data::SaveDataCollection::Instance();
        model = collection != nullptr ? &collection->player : nullptr;
    }
    std::shared_ptr<Database> catalogue = database;
    if (!catalogue && DataManager::Instance() != nullptr) catalogue = DataManager::Instance()->database;
    const int stage = model != nullptr && model->data ? model->data->stage : 0;

    LevelHardness hardness = LevelHardness::Normal;
    // The empty check must come before the lookup, since the looped index is used on the list
    // directly.
    if (catalogue && !catalogue->allLevels.empty()) {
        const int count = static_cast<int>(catalogue->allLevels.size());
        const int index = StageManager::CalculateLoopedLevel(stage, count, kLoopStart);
        if (const auto& level = catalogue->allLevels[static_cast<std::size_t>(index)]) hardness = level->Type;
    }
    const bool hard = hardness == LevelHardness::Hard;
    const bool superHard = hardness == LevelHardness::ExtraHard;
    // The two flags exclude each other, so of the wired looks just one ends up active.
    if (m_playButtonHard) m_playButtonHard->SetActive(hard);
    if (m_playButtonSuperHard) m_playButtonSuperHard->SetActive(superHard);
    if (m_playButton) m_playButton->SetActive(!hard && !superHard);

    Engine::TextLabel* label = hard ? m_txtLevelHard.Get() : superHard ? m_txtLevelSuperHard.Get() : m_txtLevelNormal.Get();
    // The label uses the plain stage index, not the looped one: stage 0 reads "Level 1" and stage
    // 30 reads "Level 31", even when an earlier level is replayed.
    if (label != nullptr) label->SetText("Level " + std::to_string(stage + 1));
}

PlayButton* BuildPlayButton(Engine::Transform* parent, std::function<void()> onPress) {
    Engine::RectTransform* root = UIKit::Node("PlayButton", parent, {0.5f, 0.0f}, {0.0f, 210.0f}, {300.0f, 110.0f});
    // Inactive while it is put together, so the component does not start before its looks and
    // labels are assigned.
    root->gameObject()->SetActive(false);
    auto* button = root->gameObject()->AddComponent<PlayButton>();
    button->m_playButton = MakeLook("Normal", root, UIKit::Palette::Green, nullptr, onPress, button->m_txtLevelNormal);
    button->m_playButtonHard =
        MakeLook("Hard", root, UIKit::Palette::Orange, FlameSprite(false), onPress, button->m_txtLevelHard);
    button->m_playButtonSuperHard =
        MakeLook("SuperHard", root, UIKit::Palette::Red, FlameSprite(true), onPress, button->m_txtLevelSuperHard);
    root->gameObject()->SetActive(true);
    return button;
}

} // namespace Quenza::Gulmora::Home
