/*
 * Builds the key-value and JSON-record example scenes. Each builder makes the stage, adds a save
 * manager to a scene object, lays out a text card and a row of buttons, and hangs callbacks on the
 * host. The buttons change, log or save the data but leave the card alone; the host's `refresh`,
 * run after every frame's updates, reads the data back and rewrites the text. The data may not be
 * there yet when a builder returns, so the callbacks fetch it at each call and cope with finding
 * none.
 */
#include "framework/examples/data/DataExamples.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/examples/data/ExampleJObjectDBManager.h"
#include "framework/examples/data/ExampleKeyValueDBManager.h"
#include "framework/examples/scenes/ExampleScene.h"
#include "framework/examples/ui/ExampleArt.h"

namespace Zandu::Example {

using Engine::Vector2;
namespace Palette = Art::Palette;

namespace {

const Vector2 kTop(0.5f, 1.0f);

/// A row of buttons along the bottom of `body`, each running its action.
void ButtonRow(Engine::Transform* body, const std::vector<std::pair<std::string, std::function<void()>>>& buttons) {
    // The row is 516 wide and centred on x = 0. Four buttons get slots of 129 with centres at
    // -193.5, -64.5, 64.5 and 193.5; each button is 10 narrower than its slot, which leaves the
    // gap.
    const float width = 516.0f / static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float x = -258.0f + width * (static_cast<float>(i) + 0.5f);
        Zandu::UI::SimpleTMPButton* button = Art::Button("Btn" + buttons[i].first, body, buttons[i].first, Palette::Blue,
                                              Vector2(0.5f, 0.0f), Vector2(x, 36), Vector2(width - 10.0f, 60));
        button->onClick.Add(buttons[i].second);
    }
}

/// A card filling the top of `body` with a left-aligned text in it.
Engine::TextLabel* TextCard(Engine::Transform* body, const std::string& caption) {
    Engine::Image* card = Art::Card("Card", body, Palette::Paper, kTop, Vector2(0, -200), Vector2(516, 392));
    Art::Label("Caption", card->transform(), caption, 22, kTop, Vector2(0, -22), Vector2(480, 30), Palette::Purple)
        ->settings.bold = true;
    // Starts empty: the builder's `refresh` fills it.
    Engine::TextLabel* text =
        Art::Label("Text", card->transform(), "", 20, kTop, Vector2(0, -206), Vector2(480, 330), Palette::Ink);
    text->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
    text->settings.verticalAlignment = Engine::VerticalAlignment::Top;
    text->settings.autoSize = false;
    return text;
}

} // namespace

// --- key-value ------------------------------------------------------------------------------------------------

ExampleHost* BuildKeyValueExample() {
    using Data::KeyValue::ExampleKeyValueDBManager;
    ExampleStage stage = ExampleStage::Build(
        "keyvalue", "Key-value save data",
        "Typed values in numbered groups, stored as one collection and read back on the next run", false);
    Engine::GameObject* scene = Engine::GameObject::Create("ExampleScene");
    scene->AddComponent<ExampleKeyValueDBManager>();
    scene->AddComponent<ExampleScene>();

    Engine::TextLabel* text = TextCard(stage.body, "Main group 1 (collection \"example\")");
    // Each action looks the manager up when clicked and does nothing if there is none, so no
    // button holds a pointer to it.
    ButtonRow(stage.body, {{"Randomize", [] { if (auto* m = ExampleKeyValueDBManager::Instance()) m->RandomizeData(); }},
                           {"Log", [] { if (auto* m = ExampleKeyValueDBManager::Instance()) m->Log(); }},
                           {"Log all", [] { if (auto* m = ExampleKeyValueDBManager::Instance()) m->LogAll(); }},
                           {"Save", [] { if (auto* m = ExampleKeyValueDBManager::Instance()) m->Save(true); }}});

    const Engine::Ref<Engine::TextLabel> shown(text);
    stage.host->refresh = [shown] {
        const ExampleKeyValueDBManager* m = ExampleKeyValueDBManager::Instance();
        // `mainGroup1` stays unset until the manager has its data; until then the card keeps its
        // old text. `mainGroup2` is read on the strength of this one test, so both groups have to
        // be set by the same time.
        if (!shown || m == nullptr || !m->mainGroup1) return;
        const auto& g = *m->mainGroup1;
        const auto& sub = *g.subGroup;
        using Data::KeyValue::ValueText;
        shown->SetText("integerData: " + ValueText::Write(g.integerData->Value()) +
                       "\nfloatData: " + ValueText::Write(g.floatData->Value()) +
                       "\nlongData: " + ValueText::Write(g.longData->Value()) +
                       "\nstringData: " + g.stringData->Value() +
                       "\nboolData: " + ValueText::Write(g.boolData->Value()) +
                       "\ndateTimeData: " + g.dateTimeData->Get().ToString() +
                       "\ntimedTask: " + ValueText::Write(g.timedTask->RemainSeconds()) + " s left" +
                       "\nsubGroup: " + ValueText::Write(sub.integerData->Value()) + ", " + sub.stringData->Value() +
                       "\n\nMain group 2: " + (m->mainGroup2->toggleIsOn->Value() ? "on" : "off") + ", \"" +
                       m->mainGroup2->inputFieldText->Value() + "\", tab " +
                       ValueText::Write(m->mainGroup2->tabIndex->Value()));
    };
    stage.host->statusText = [] { return std::string("Randomize, then Save: the values come back next run"); };
    stage.host->state = [] {
        const ExampleKeyValueDBManager* m = ExampleKeyValueDBManager::Instance();
        if (m == nullptr || !m->mainGroup1) return std::string("{\"initialized\":false}");
        const auto& g = *m->mainGroup1;
        // The string goes through `JsonText` because a quote in it would end the JSON value early.
        // A result reads {"initialized":true,"integerData":42,"stringData":"17asd","tabIndex":0}.
        return "{\"initialized\":true,\"integerData\":" + std::to_string(g.integerData->Value()) +
               ",\"stringData\":" + JsonText(g.stringData->Value()) +
               ",\"tabIndex\":" + std::to_string(m->mainGroup2->tabIndex->Value()) + "}";
    };
    return stage.host;
}

// --- JSON objects ---------------------------------------------------------------------------------------------

namespace {

using namespace Data::JObject;

/// The records the example shows, wherever they live.
struct ExampleRecords {
    // Functions rather than pointers, because the builder fills these in before the manager has
    // started, when the first-generation record pointers are still null. Both getters may return
    // null, so callers test the result at each call.
    std::function<InventoryData<InvItemData>*()> inventory;
    std::function<AchievementData*()> achievement;
    std::function<void()> save;
};

/// Owns the collection the scene's save manager works on.
template <class Collection>
class CollectionOwner : public Engine::MonoBehaviour {
public:
    // The manager is given this member's address, so the owner sits on the same scene object as
    // the manager and has to stay there as long as the manager uses it.
    Collection collection;
};

/// Three achievements for a first run, since the records come without defaults.
void SeedAchievements(AchievementData& achievement) {
    // Runs on every refresh, so this test is what keeps loaded or already advanced progress from
    // being replaced.
    if (!achievement.achievements.empty()) return;
    const std::int32_t targets[] = {3, 5, 10};
    for (std::int32_t i = 0; i < 3; ++i) {
        TaskData task;
        // Ids run from 1, giving tasks 1, 2 and 3 the targets 3, 5 and 10, each with a count of 0.
        task.id = i + 1;
        task.targetNumber = targets[i];
        achievement.achievements.push_back(task);
    }
}

std::string Describe(const InventoryData<InvItemData>& inventory, const AchievementData& achievement) {
    std::string text = "Items (id:base):";
    // Items with ids 2 and 3 and `fk` 4 and 1 read "Items (id:base): 2:4 3:1".
    for (const InvItemData& item : inventory.items) text += " " + std::to_string(item.id) + ":" + std::to_string(item.fk);
    if (inventory.items.empty()) text += " none yet";
    text += "\nlastItemId " + std::to_string(inventory.lastItemId) + ", freed [";
    for (std::size_t i = 0; i < inventory.freedIds.size(); ++i)
        text += (i ? " " : "") + std::to_string(inventory.freedIds[i]);
    text += "], not seen " + std::to_string(inventory.noticedItemIds.size()) + "\n\nAchievements:";
    // A task that is neither finished nor claimable gets no suffix: task 1 reads "#1  2 / 3", then
    // "#1  3 / 3  ready" one step later.
    for (const TaskData& task : achievement.achievements)
        text += "\n  #" + std::to_string(task.id) + "  " + std::to_string(task.count) + " / " +
                std::to_string(task.targetNumber) + (task.Finished() ? "  claimed" : task.Claimable() ? "  ready" : "");
    text += "\nReady to claim: " + std::to_string(achievement.CountNotices());
    return text;
}

} // namespace

// The two branches differ only in which collection and manager they add. Both end in the same
// `ExampleRecords` functions, so the card, buttons and callbacks below need not know which
// generation they work on.
ExampleHost* BuildJObjectExample(bool models) {
    ExampleStage stage = ExampleStage::Build(
        models ? "jobject-models" : "jobject", models ? "JSON records as models" : "JSON records with handlers",
        models ? "Models that own their records, saved by the second-generation manager"
               : "Records beside their handlers, saved by the first-generation manager",
        false);
    Engine::GameObject* scene = Engine::GameObject::Create("ExampleScene");
    ExampleRecords records;
    if (models) {
        auto* owner = scene->AddComponent<CollectionOwner<ExampleJObjectModelCollection>>();
        auto* manager = scene->AddComponent<ExampleJObjectDBManagerV2>();
        // The collection is set here, while building, because the manager calls `Init` by itself
        // in `Start`.
        manager->SetDataCollection(&owner->collection);
        ExampleJObjectModelCollection* c = &owner->collection;
        records.inventory = [c] { return c->inventory.data.get(); };
        records.achievement = [c] { return c->achievement.data.get(); };
    } else {
        auto* owner = scene->AddComponent<CollectionOwner<ExampleJObjectDataCollection>>();
        auto* manager = scene->AddComponent<ExampleJObjectDBManager>();
        manager->SetDataCollection(&owner->collection);
        ExampleJObjectDataCollection* c = &owner->collection;
        records.inventory = [c] { return c->inventory.get(); };
        records.achievement = [c] { return c->achievement.get(); };
    }
    const Engine::Ref<Engine::GameObject> sceneRef(scene);
    // Holds a `Ref` to the scene object and tests it before use. The component looked up needs no
    // test of its own as long as `models` picks the same manager type here as in the branch above.
    records.save = [sceneRef, models] {
        if (!sceneRef) return;
        if (models) sceneRef->GetComponent<ExampleJObjectDBManagerV2>()->Save(true);
        else sceneRef->GetComponent<ExampleJObjectDBManager>()->Save(true);
    };

    Engine::TextLabel* text = TextCard(stage.body, "\"Inventory\" and \"Achievement\"");
    ButtonRow(stage.body,
              {{"Add item",
                [records] {
                    if (auto* inventory = records.inventory()) {
                        InvItemData item;
                        // The upper bound is exclusive, as in `Roll`, so `fk` is 1 to 5. The
                        // item's id is not set here; giving ids is left to the inventory.
                        item.fk = Engine::Random::Range(1, 6);
                        inventory->Insert(item);
                    }
                }},
               {"Delete",
                [records] {
                    // The count is tested first because index 0 needs at least one item. The item
                    // at the front goes, whatever its id.
                    if (auto* inventory = records.inventory(); inventory && inventory->Count() > 0)
                        inventory->Delete((*inventory)[0].id);
                }},
               {"Progress",
                [records] {
                    // `AddProgress` changes counts and not the list, so walking the list meanwhile
                    // is fine as long as `onTaskUpdated` does not add or remove tasks. Counts go
                    // on past the target: from a fresh start, three presses make task 1 ready,
                    // five task 2 and ten task 3.
                    if (auto* achievement = records.achievement())
                        for (TaskData& task : achievement->achievements) achievement->AddProgress(task.id, 1);
                }},
               {"Save", records.save}});

    const Engine::Ref<Engine::TextLabel> shown(text);
    stage.host->refresh = [shown, records] {
        auto* inventory = records.inventory ? records.inventory() : nullptr;
        auto* achievement = records.achievement ? records.achievement() : nullptr;
        if (!shown || inventory == nullptr || achievement == nullptr) return;
        // Seeding waits until the records are there, which is why it happens here and not in the
        // builder. It comes before the text is made, so the first text shown already lists the
        // three tasks.
        SeedAchievements(*achievement);
        shown->SetText(Describe(*inventory, *achievement));
    };
    stage.host->statusText = [] { return std::string("Add and delete items: freed ids are given again"); };
    stage.host->state = [records] {
        auto* inventory = records.inventory();
        auto* achievement = records.achievement();
        // Both records must be there before any number is given. This does not seed, so a report
        // made before the first refresh can show 0 achievements.
        if (inventory == nullptr || achievement == nullptr) return std::string("{\"loaded\":false}");
        return "{\"loaded\":true,\"items\":" + std::to_string(inventory->Count()) +
               ",\"lastItemId\":" + std::to_string(inventory->lastItemId) +
               ",\"achievements\":" + std::to_string(achievement->achievements.size()) +
               ",\"claimable\":" + std::to_string(achievement->CountNotices()) + "}";
    };
    return stage.host;
}

} // namespace Zandu::Example
