/*
 * Builds the panel stack example in code: a stage, the data manager, a root panel with its
 * demonstration panels, and a bar of buttons above it. Scene panels are made hidden under a
 * parent, while templates are made without one and handed to the root or to Panel 1 as references.
 * The data manager is added before the panels, because the data panel reaches it through its
 * static instance. At the end the host receives callbacks that read the root's stack and queue,
 * and these hold checked references, since they are called after the build has returned.
 */
#include "framework/examples/ui/PanelExamples.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/examples/data/ExampleKeyValueDBManager.h"
#include "framework/examples/scenes/ExampleScene.h"
#include "framework/examples/ui/ExampleArt.h"
#include "framework/examples/ui/ControlsHUD.h"
#include "framework/examples/ui/MainPanel.h"

namespace Zandu::Example {

using Engine::Color;
using Engine::Vector2;
using namespace UI;
namespace Palette = Art::Palette;

namespace {

const Vector2 kCentre(0.5f, 0.5f);
const Vector2 kTop(0.5f, 1.0f);

/// The animator of a demonstration panel: "Opening" on "Open", "Closing" on "Close", each 0.3 s.
void AddTransitions(Engine::GameObject* go) {
    // The animator runs on unscaled time, so opening and closing do not depend on the game's time
    // scale.
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    animator->AddState("Idle", 0.0f, true);
    animator->AddState("Opening", DemoPanel::kTransition);
    animator->AddState("Closing", DemoPanel::kTransition);
    animator->AddState("Closed", 0.0f, true);
    animator->AddParameter("Open", Engine::AnimatorControllerParameterType::Trigger);
    animator->AddParameter("Close", Engine::AnimatorControllerParameterType::Trigger);
    animator->AddTransition({"", "Opening", {{"Open", Engine::AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    animator->AddTransition({"", "Closing", {{"Close", Engine::AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    // These two carry no condition, unlike the two above: Opening leads on to Idle and Closing to
    // Closed without a further trigger.
    animator->AddTransition({"Opening", "Idle", {}, true, 1.0f});
    animator->AddTransition({"Closing", "Closed", {}, true, 1.0f});
}

/// A panel card of class T with a title, a line on how it was opened and a close button. A template
/// (`parent` null) lives in no scene; a scene panel starts hidden under `parent`.
template <class T>
T* MakePanel(const std::string& name, Engine::Transform* parent, Color colour, const std::string& title,
             const std::string& how, Vector2 position, Vector2 size, bool useOnce = false) {
    // Both branches must leave rt set, as everything below hangs on it. Only the scene branch
    // deactivates the object, and it does so before the panel component is added.
    Engine::RectTransform* rt = nullptr;
    if (parent == nullptr) {
        Engine::GameObject* go = Engine::GameObject::CreatePrefab(name);
        rt = go->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
    } else {
        // Built inactive: a panel hooks up its close button when it first wakes.
        rt = Art::Node(name, parent, kCentre, position, size);
        rt->gameObject()->SetActive(false);
    }
    Engine::Image* face = rt->gameObject()->AddComponent<Engine::Image>();
    face->SetSprite(Art::CardSprite());
    face->type = Engine::Image::Type::Sliced;
    face->SetColor(colour);
    auto* panel = rt->gameObject()->AddComponent<T>();
    panel->useOnce = useOnce;
    panel->enableFXTransition = true;
    // The text boxes are 40 narrower than the card, which leaves 20 at each side: a card 440 wide
    // gets a title box of 400.
    Art::Label("Title", rt, title, 30, kTop, Vector2(0, -32), Vector2(size.x - 40, 40), Color::white())->settings.bold = true;
    Art::Label("How", rt, how, 19, kTop, Vector2(0, -84), Vector2(size.x - 40, 56), Color::white());
    Zandu::UI::SimpleTMPButton* close =
        Art::Button("BtnBack", rt, "Close", Palette::Red, Vector2(0.5f, 0.0f), Vector2(0, 36), Vector2(140, 48));
    // The close button has to be assigned before Validate runs, so that the panel is validated
    // with its references in place.
    panel->btnBack = close;
    AddTransitions(rt->gameObject());
    panel->Validate();
    return panel;
}

/// A small button inside a panel.
Zandu::UI::SimpleTMPButton* PanelButton(Engine::Transform* parent, const std::string& text, float x, float y, float width = 150) {
    // The text serves as both the caption and the object's name, so "Open 1A" gives an object
    // called "BtnOpen 1A".
    return Art::Button("Btn" + text, parent, text, Palette::Blue, kCentre, Vector2(x, y), Vector2(width, 48));
}

/// The data panel's controls.
PanelExample* MakeDataPanel(Engine::Transform* root) {
    // This panel is built by hand rather than through MakePanel, so it gets no transition animator
    // and its enableFXTransition is not set here. As there, the object is made inactive before its
    // components are added.
    Engine::RectTransform* rt = Art::Node("PanelExample", root, kCentre, Vector2(0, 70), Vector2(480, 440));
    rt->gameObject()->SetActive(false);
    Engine::Image* face = rt->gameObject()->AddComponent<Engine::Image>();
    face->SetSprite(Art::CardSprite());
    face->type = Engine::Image::Type::Sliced;
    face->SetColor(Palette::Paper);
    auto* panel = rt->gameObject()->AddComponent<PanelExample>();
    Art::Label("Title", rt, "Saved controls", 30, kTop, Vector2(0, -30), Vector2(440, 40), Palette::Purple)->settings.bold = true;
    // Each caption takes the same y as the control beside it. The four rows lie 64 apart, from -82
    // to -274, so moving a row means changing both the caption's and the control's y.
    const auto caption = [rt](const std::string& text, float y) {
        Engine::TextLabel* label = Art::Label("Caption", rt, text, 20, kTop, Vector2(-150, y), Vector2(130, 36));
        label->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
    };

    // The switch: a track with a knob that jumps between its two ends.
    caption("Switch", -82);
    Engine::Image* track = Art::Card("Switch", rt, Palette::Grey, kTop, Vector2(40, -82), Vector2(110, 46));
    track->raycastTarget = true;
    // The knob starts at the off position. Its travel of 30 either way fits the track: half the
    // knob is 20, so its edge reaches 50 of the track's 55 and leaves 5 free.
    Engine::Image* knob = Art::Card("Knob", track->transform(), Color::white(), kCentre, Vector2(-30, 0), Vector2(40, 40));
    auto* slider = track->gameObject()->AddComponent<Zandu::UI::CustomToggleSlider>();
    slider->targetGraphic = track;
    slider->toggleTransform = knob->rectTransform();
    slider->onPosition = Vector2(30, 0);
    slider->offPosition = Vector2(-30, 0);
    slider->enableOnOffColor = true;
    slider->onColor = Palette::Green;
    slider->offColor = Color::white();
    panel->m_toggleSlider = slider;

    // Four tabs, at most one on.
    caption("Tab", -146);
    auto* group = Art::Node("Tabs", rt, kTop, Vector2(60, -146), Vector2(300, 50))->gameObject()->AddComponent<Engine::ToggleGroup>();
    // With switching off allowed, no tab need be on. SaveData then finds none and leaves the
    // stored index unchanged.
    group->allowSwitchOff = true;
    // Pointers to the panel's four fields let one loop fill them. Their order matters: entry i is
    // captioned i + 1, and the same number is what PanelExample::Tab looks up and SaveData stores.
    Engine::Ref<Zandu::UI::JustToggle>* tabs[] = {&panel->m_tab1, &panel->m_tab2, &panel->m_tab3, &panel->m_tab4};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -111, -37, 37 and 111. With a width of 68 this leaves gaps of 6 between
        // tabs and 5 at each end of the 300 wide row.
        Engine::Image* back = Art::Card("Tab" + std::to_string(i + 1), group->transform(), Color::white(), kCentre,
                                        Vector2(-111.0f + 74.0f * static_cast<float>(i), 0), Vector2(68, 46));
        back->raycastTarget = true;
        Engine::Image* on = Art::Card("On", back->transform(), Palette::Orange, kCentre, Vector2(0, 0), Vector2(68, 46));
        // The number is added after the orange "On" image, so it is drawn over it and stays
        // readable while the tab is on.
        Art::Label("Number", back->transform(), std::to_string(i + 1), 24, kCentre, Vector2(0, 0), Vector2(60, 40));
        auto* tab = back->gameObject()->AddComponent<Zandu::UI::JustToggle>();
        tab->targetGraphic = back;
        tab->graphic = on;
        tab->SetGroup(group);
        *tabs[i] = tab;
    }

    // A text field that shows what is typed.
    caption("Text", -210);
    Engine::Image* field = Art::Card("Input", rt, Color::white(), kTop, Vector2(60, -210), Vector2(300, 50));
    field->raycastTarget = true;
    auto* input = field->gameObject()->AddComponent<Engine::InputField>();
    input->targetGraphic = field;
    input->characterLimit = 24;
    Engine::TextLabel* typed = Art::Label("Text", field->transform(), "", 22, kCentre, Vector2(0, 0), Vector2(280, 40));
    input->textComponent = typed;
    // The callback keeps a Ref and tests it before use, as the label is a separate object from the
    // field that calls it.
    const Engine::Ref<Engine::TextLabel> typedRef(typed);
    input->onValueChanged.Add([typedRef](const std::string& text) {
        if (typedRef) typedRef->SetText(text);
    });
    panel->m_inputField = input;

    // The progress bar sweeping against its maximum.
    caption("Progress", -274);
    Engine::Image* bar = Art::Card("ProgressBar", rt, Palette::Grey, kTop, Vector2(60, -274), Vector2(300, 36));
    Engine::Image* fill = Art::Card("Fill", bar->transform(), Palette::Green, kCentre, Vector2(0, 0), Vector2(0, 0), false);
    // The anchors pin the fill to the bar's left edge over its full height, and the pivot sits on
    // that edge too. It starts with no width, and any width given to it extends to the right only.
    fill->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(0, 1));
    fill->rectTransform()->SetPivot(Vector2(0, 0.5f));
    auto* progress = bar->gameObject()->AddComponent<ExampleProgressBar>();
    progress->fill = fill->rectTransform();
    // The range is also set in PanelExample::Start; setting it here gives the bar its range while
    // the panel is still inactive and has not started.
    progress->SetMax(PanelExample::kBarMax);
    progress->txtValue = Art::Label("Value", bar->transform(), "", 20, kCentre, Vector2(0, 0), Vector2(200, 30));
    panel->m_progressBar = progress;

    panel->m_btnSave = Art::Button("BtnSave", rt, "Save", Palette::Green, kTop, Vector2(-120, -334), Vector2(150, 52));
    panel->m_btnLoad = Art::Button("BtnLoad", rt, "Load", Palette::Blue, kTop, Vector2(60, -334), Vector2(150, 52));
    panel->btnBack = Art::Button("BtnBack", rt, "Close", Palette::Red, Vector2(0.5f, 0.0f), Vector2(0, 34), Vector2(140, 48));
    // This comes last, once all the controls and the close button have been assigned.
    panel->OnValidate();
    return panel;
}

} // namespace

ExampleHost* BuildPanelsExample() {
    ExampleStage stage = ExampleStage::Build("panels", "Panel stack",
                                             "Panels replaced, kept below, opened on top, queued, copied from "
                                             "templates, with their own sub-panels",
                                             false);
    Engine::GameObject* scene = Engine::GameObject::Create("ExampleScene");
    // LoadData and SaveData return early when the manager has no instance, so the data panel
    // depends on this component.
    scene->AddComponent<Data::KeyValue::ExampleKeyValueDBManager>();
    scene->AddComponent<ExampleScene>();

    Engine::RectTransform* rootRect = Art::Node("MainPanel", stage.canvas, kCentre, Vector2(0, 0), Vector2(540, 960));
    rootRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // The size is cleared after the anchors are stretched, because it then counts as an addition
    // to the parent's size. Zero makes the root match the canvas exactly, whereas 540 by 960 would
    // overshoot it by that much.
    rootRect->SetSizeDelta(Vector2(0, 0));
    auto* root = rootRect->gameObject()->AddComponent<MainPanel>();
    Engine::Transform* r = rootRect;

    Panel1* panel1 = MakePanel<Panel1>("Panel1", r, Palette::Blue, "Panel 1",
                                       "Replaces the top; nothing stays below. Opens sub-panels on its own stack",
                                       Vector2(0, 60), Vector2(440, 380));
    panel1->m_btnPanel1A = PanelButton(panel1->transform(), "Open 1A", -85, 10);
    panel1->m_btnPanel1B = PanelButton(panel1->transform(), "Open 1B", 85, 10);
    // The null parent makes Panel 1A a template, and the final true marks it as use-once. Panel 1B
    // below is instead a hidden child of Panel 1 and is shown itself.
    panel1->m_panel1A = MakePanel<Panel1A>("Panel1A", nullptr, Palette::Orange, "Panel 1A",
                                           "A sub-panel copied afresh each time", Vector2(0, -40), Vector2(340, 220), true);
    panel1->m_panel1B = MakePanel<Panel1B>("Panel1B", panel1->transform(), Palette::Green, "Panel 1B",
                                           "A sub-panel of the scene", Vector2(0, -40), Vector2(340, 220));
    root->m_panel1 = panel1;

    Panel2* panel2 = MakePanel<Panel2>("Panel2", r, Palette::Purple, "Panel 2",
                                       "Replaces the top, which waits below. Queue panels to follow it",
                                       Vector2(0, 40), Vector2(440, 360));
    // Pairs each caption with the root's method to call. The buttons are wired here, while those
    // of Panel 1 are only handed to its fields.
    const std::pair<const char*, void (MainPanel::*)()> queue[] = {
        {"Queue 3", &MainPanel::QueuePanel3}, {"Queue 5", &MainPanel::QueuePanel5}, {"Queue data", &MainPanel::QueueDemoDataPanel}};
    for (int i = 0; i < 3; ++i) {
        // The method pointer is copied into the callback, since the table is gone once this
        // function returns. The root is looked up at each click, and a click does nothing if there
        // is none.
        auto open = queue[i].second;
        PanelButton(panel2->transform(), queue[i].first, -138.0f + 138.0f * static_cast<float>(i), 10, 130)
            ->onClick.Add([open] {
                if (MainPanel* m = MainPanel::Instance()) (m->*open)();
            });
    }
    root->m_panel2 = panel2;
    root->m_panel3 = MakePanel<Panel3>("Panel3", r, Palette::Green, "Panel 3", "Opens over the top, which stays shown",
                                       Vector2(30, -10), Vector2(360, 260));
    root->m_panel4 = MakePanel<Panel4>("Panel4", nullptr, Palette::Orange, "Panel 4",
                                       "A fresh copy of a template replaces the top", Vector2(-20, 20), Vector2(380, 280), true);
    // This is a template like Panel 4, but useOnce keeps its default of false.
    root->m_panel5 = MakePanel<Panel5>("Panel5", nullptr, Palette::Red, "Panel 5",
                                       "A template's one copy, opened over the top", Vector2(20, -40), Vector2(360, 240));
    root->m_panelExample = MakeDataPanel(r);

    Engine::TextLabel* hint = Art::Label(
        "Hint", stage.body, "Buttons 1 to 5 open Panel 1 to 5, each in its own way; Data opens the saved controls.\n"
        "Escape, a panel's Close button or a tap beside the panels closes the top one.",
        22, kCentre, Vector2(0, 0), Vector2(480, 200), Palette::Ink);
    // Taps on the hint's text pass through to whatever lies behind it.
    hint->raycastTarget = false;
    // This must come before the bar is made: the bar is then added after the root and lies above
    // it. Done later, it would put the root over the bar's buttons.
    rootRect->SetAsLastSibling(); // panels and their dimmer cover the hint

    // The bar lies over the root, so that its buttons stay usable while panels are open.
    Engine::RectTransform* bar = Art::Node("ControlsHUD", stage.canvas, Vector2(0.5f, 0.0f), Vector2(0, 262), Vector2(540, 60));
    auto* hud = bar->gameObject()->AddComponent<ControlsHUD>();
    // Buttons and captions are matched by position, so both lists must keep the same order and
    // length. The centres run from -225 to 225 in steps of 90, which leaves 10 between buttons 80
    // wide.
    Engine::Ref<Zandu::UI::JustButton>* buttons[] = {&hud->m_btnPanel1, &hud->m_btnPanel2, &hud->m_btnPanel3,
                                          &hud->m_btnPanel4, &hud->m_btnPanel5, &hud->m_btnDataDemo};
    const char* const captions[] = {"1", "2", "3", "4", "5", "Data"};
    for (int i = 0; i < 6; ++i)
        *buttons[i] = Art::Button(std::string("BtnPanel") + captions[i], bar, captions[i], i == 5 ? Palette::Green : Palette::Blue,
                                  kCentre, Vector2(-225.0f + 90.0f * static_cast<float>(i), 0), Vector2(80, 54));

    const Engine::Ref<MainPanel> rootRef(root);
    // Back is claimed only while a panel is open; with an empty stack or a destroyed root the host
    // is told that it is not handled here.
    stage.host->handlesBack = [rootRef] { return rootRef && rootRef->TopPanel() != nullptr; };
    stage.host->statusText = [rootRef] {
        if (!rootRef) return std::string();
        std::string stack;
        // The separator goes before each name but the first. Panels named Panel2 and Panel3 with
        // one more queued read "Stack: Panel2 > Panel3   queued: 1".
        for (PanelController* p : rootRef->Panels()) stack += (stack.empty() ? "" : " > ") + p->name();
        return "Stack: " + (stack.empty() ? std::string("empty") : stack) + "   queued: " + std::to_string(rootRef->QueueCount());
    };
    // The same facts as a JSON object, with an empty name as top when nothing is open. JsonText's
    // result goes in as it is, with no quotes added around it here.
    stage.host->state = [rootRef] {
        if (!rootRef) return std::string("{}");
        PanelController* top = rootRef->TopPanel();
        return "{\"stack\":" + std::to_string(rootRef->StackCount()) + ",\"queued\":" + std::to_string(rootRef->QueueCount()) +
               ",\"top\":" + JsonText(top ? top->name() : "") + "}";
    };
    return stage.host;
}

} // namespace Zandu::Example
