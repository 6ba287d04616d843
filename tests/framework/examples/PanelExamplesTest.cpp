/*
 * Drives the panels example through its root panel, its buttons and the back key, and reads back
 * the stack, the queue and which panels are shown. Panels open and close over several frames, so a
 * test lets the transitions settle before it looks at visibility or takes the next step. Panel 1
 * has a stack of its own below the root's. The data panel keeps its controls in the key-value
 * manager, which carries them over a restart.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "framework/examples/data/ExampleKeyValueDBManager.h"
#include "framework/examples/ui/ControlsHUD.h"
#include "framework/examples/ui/MainPanel.h"
#include "tests/framework/examples/ExamplesFixture.h"

namespace Zandu::Example::Testing {
namespace {

using namespace UI;
using Data::KeyValue::ExampleKeyValueDBManager;

class PanelExamplesTest : public ExamplesTest {
protected:
    void SetUp() override {
        ExamplesTest::SetUp();
        OpenPanels();
    }
    // Runs before each test and again after a Restart, because host and root point into the scene
    // that the restart removes. One frame is stepped before the root is looked up.
    void OpenPanels() {
        host = Open("panels");
        Frames(1);
        root = MainPanel::Instance();
        ASSERT_NE(root, nullptr);
    }
    /// The root's stack, top first, as "Panel2,Panel1".
    std::string Stack() const {
        std::string out;
        for (PanelController* p : root->Panels()) out += (out.empty() ? "" : ",") + p->name();
        return out;
    }
    /// Lets every transition finish.
    static void Settle() { Seconds(0.8f); }

    ExampleHost* host = nullptr;
    MainPanel* root = nullptr;
};

TEST_F(PanelExamplesTest, EachOpenerPlacesItsPanelItsOwnWay) {
    using Step = std::function<void(MainPanel&)>;
    const Step one = [](MainPanel& m) { m.ShowPanel1(); };
    const Step two = [](MainPanel& m) { m.ShowPanel2(); };
    const Step three = [](MainPanel& m) { m.ShowPanel3(); };
    const Step four = [](MainPanel& m) { m.ShowPanel4(); };
    const Step five = [](MainPanel& m) { m.ShowPanel5(); };
    const Step data = [](MainPanel& m) { m.ShowDemoDataPanel(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* stack;
        std::vector<std::string> shown;
    };
    // The stack text fixes both the members and their order, top first. A panel that is on the
    // stack but missing from the last column must be hidden, as Panel1 is in the first case.
    const std::vector<Case> cases = {
        {"1 then 2 keeps 1 below, hidden", {one, two}, "Panel2,Panel1", {"Panel2"}},
        {"2 then 1 keeps nothing below", {two, one}, "Panel1", {"Panel1"}},
        {"3 opens over 1, which stays shown", {one, three}, "Panel3,Panel1", {"Panel3", "Panel1"}},
        {"4 replaces 1 with a copy", {one, four}, "Panel4", {"Panel4"}},
        {"5 opens over 2", {two, five}, "Panel5,Panel2", {"Panel5", "Panel2"}},
        {"data over 3", {three, data}, "PanelExample,Panel3", {"PanelExample", "Panel3"}},
    };
    for (const Case& c : cases) {
        // Empties the stack and waits for the closing transitions, so that no case starts on the
        // remains of the one before.
        root->PopAllPanels();
        Settle();
        for (const Step& step : c.steps) {
            step(*root);
            Settle();
        }
        EXPECT_EQ(Stack(), c.stack) << c.name;
        for (PanelController* p : root->Panels()) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), p->name()) != c.shown.end();
            EXPECT_EQ(p->Showed(), expected) << c.name << ": " << p->name();
        }
    }
    root->ShowPanel4();
    Settle();
    EXPECT_NE(root->Panel4(), nullptr) << "the live copy of the use-once template";
    // The copy carries the same name as its template, as the stack text above shows, so comparing
    // pointers is what tells them apart.
    EXPECT_NE(root->Panel4(), root->m_panel4.Get());
}

TEST_F(PanelExamplesTest, QueuedPanelsShowAtOnceOnAnEmptyStackElseOnceEachAfterTheOpenOnes) {
    root->QueuePanel3();
    Settle();
    EXPECT_EQ(Stack(), "Panel3");
    EXPECT_EQ(root->QueueCount(), 0);
    root->PopAllPanels();
    Settle();

    root->ShowPanel1();
    // Panel 1 counts as open from the call on, without a frame in between, so these requests wait.
    // The second one for Panel 3 is dropped, which leaves Panel 3 and the data panel in the queue.
    root->QueuePanel3();
    root->QueuePanel3();
    root->QueueDemoDataPanel();
    EXPECT_EQ(root->QueueCount(), 2) << "Panel 3 waits once";
    Settle();
    root->Panel1()->Back();
    Settle();
    Settle(); // Panel 1 hides, then Panel 3 shows
    EXPECT_EQ(Stack(), "Panel3");
    // Closing Panel 3 lets the next one in line through. Panels leave the queue in the order they
    // joined, and taking the last one brings the count to 0.
    root->Panel3()->Back();
    Settle();
    Settle();
    EXPECT_EQ(Stack(), "PanelExample");
    EXPECT_EQ(root->QueueCount(), 0);
}

TEST_F(PanelExamplesTest, TheBackKeyClosesOnePanelPerPressWhileHeld) {
    root->ShowPanel1();
    Settle();
    root->ShowPanel2();
    Settle();
    ASSERT_EQ(root->StackCount(), 2);
    EXPECT_TRUE(host->handlesBack());
    // The key is held for 60 frames, one second, while 90 frames are stepped. That is longer than
    // a closing transition, so a held key that repeated would close Panel 1 as well.
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Escape, 60);
    Seconds(1.5f);
    EXPECT_EQ(Stack(), "Panel1") << "one panel for one press, however long it is held";
    EXPECT_TRUE(root->Panel1()->Showed()) << "the one below is shown again";
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Escape, 1);
    Settle();
    EXPECT_EQ(root->StackCount(), 0);
    EXPECT_FALSE(host->handlesBack()) << "now the back key leaves the example";
    root->OnBtnBack_Pressed(); // nothing open: nothing happens
    EXPECT_EQ(root->StackCount(), 0);
}

TEST_F(PanelExamplesTest, PanelsAnimateForAThirdOfASecondAndPanel1OpensItsOwnSubPanels) {
    root->ShowPanel1();
    Panel1* panel1 = root->Panel1();
    // Twelve frames fall inside the opening transition, and nine more bring the total to 21, or
    // 0.35 s. Together the two readings place the end of the animation between 0.2 s and 0.35 s.
    Seconds(0.2f);
    EXPECT_FALSE(panel1->Showed());
    EXPECT_TRUE(panel1->m_animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_LT(panel1->transform()->localScale().x, 1.0f) << "grows in";
    Seconds(0.15f);
    EXPECT_TRUE(panel1->Showed());

    // Sub-panel 1B opens first and 1A then covers it: 1B is hidden but stays on the stack, so that
    // closing 1A can show it again.
    panel1->m_btnPanel1B->onClick.Invoke();
    Settle();
    EXPECT_TRUE(panel1->Panel1B()->Showed());
    panel1->m_btnPanel1A->onClick.Invoke();
    Settle();
    ASSERT_NE(panel1->Panel1A(), nullptr);
    EXPECT_NE(panel1->Panel1A(), panel1->m_panel1A.Get()) << "a copy of the template";
    EXPECT_EQ(panel1->TopPanel(), panel1->Panel1A());
    EXPECT_FALSE(panel1->Panel1B()->Showed());
    EXPECT_EQ(panel1->StackCount(), 2) << "1B kept below 1A";
    EXPECT_EQ(root->StackCount(), 1) << "sub-panels stay on Panel 1's own stack";

    panel1->Back(); // closes the deepest: 1A
    Settle();
    EXPECT_EQ(panel1->TopPanel(), panel1->Panel1B());
    EXPECT_TRUE(panel1->Panel1B()->Showed());
    // Panel 1's close button closes its open sub-panel first, then Panel 1.
    for (int press = 0; press < 2; ++press) {
        root->Panel1()->btnBack->onClick.Invoke();
        Settle();
    }
    EXPECT_EQ(root->StackCount(), 0);
    // Checked before the request below, which logs this very message. Zero here means that the
    // panels opened so far were requested from parents that answer.
    EXPECT_EQ(Logged("does not answer panel requests"), 0);
    // The extra parentheses keep the macro from taking the comma between the template arguments as
    // the end of its first argument.
    EXPECT_EQ((PanelRoot::RequestPanel<MainPanel, Panel3>()), nullptr);
    EXPECT_EQ(Logged("does not answer panel requests"), 1) << "requests fail with a logged error";
}

TEST_F(PanelExamplesTest, TheControlsBarOpensEachPanel) {
    auto* hud = Engine::GameObject::Find("ControlsHUD")->GetComponent<ControlsHUD>();
    const std::vector<std::pair<Engine::Ref<Zandu::UI::JustButton>*, const char*>> buttons = {
        {&hud->m_btnPanel1, "Panel1"}, {&hud->m_btnPanel2, "Panel2"}, {&hud->m_btnPanel3, "Panel3"},
        {&hud->m_btnPanel4, "Panel4"}, {&hud->m_btnPanel5, "Panel5"}, {&hud->m_btnDataDemo, "PanelExample"}};
    for (auto [button, name] : buttons) {
        // With the stack emptied first, the top panel found afterwards must come from this button.
        root->PopAllPanels();
        Settle();
        (*button)->onClick.Invoke();
        Settle();
        ASSERT_NE(root->TopPanel(), nullptr) << name;
        EXPECT_EQ(root->TopPanel()->name(), name);
    }
}

TEST_F(PanelExamplesTest, TheDataPanelSavesItsControlsAcrossARestart) {
    root->ShowDemoDataPanel();
    Settle();
    PanelExample* data = root->m_panelExample.Get();
    data->m_toggleSlider->SetIsOn(true);
    data->m_inputField->SetText("Gulmora");
    data->m_tab3->IsOn(true);
    data->mTime = 12.0f;
    // One frame moves the sweep on from 12 and passes it to the bar before the value is saved.
    Frames(1);
    data->SaveData();
    // With no tab on, the saved tab stays.
    data->m_tab3->IsOn(false);
    data->SaveData();
    EXPECT_EQ(ExampleKeyValueDBManager::Instance()->mainGroup2->tabIndex->Value(), 3);
    // Copied out because the manager it comes from does not outlive the restart. The second half
    // measures the sweep against it.
    const float saved = ExampleKeyValueDBManager::Instance()->mainGroup2->progressBarValue->Value();
    EXPECT_NEAR(saved, 12.0f, 0.1f);
    Restart(); // the quit handler saves

    OpenPanels();
    root->ShowDemoDataPanel();
    Settle();
    data = root->m_panelExample.Get();
    EXPECT_TRUE(data->m_toggleSlider->isOn());
    EXPECT_EQ(data->m_inputField->text(), "Gulmora");
    EXPECT_TRUE(data->m_tab3->IsOn());
    EXPECT_FALSE(data->m_tab1->IsOn());
    // Settling after the panel opened took 0.8 s, during which the sweep kept running: from about
    // 12 it reaches about 12.8.
    EXPECT_NEAR(data->mTime, saved + 0.8f, 0.1f) << "the sweep goes on from the saved value";

    // A saved tab number outside 1 to 4 switches no tab on.
    ExampleKeyValueDBManager::Instance()->mainGroup2->tabIndex->SetValue(7);
    // Tab 3 is switched off beforehand, so a tab found on afterwards could come just from
    // LoadData.
    data->m_tab3->IsOn(false);
    data->LoadData();
    for (const auto* tab : {&data->m_tab1, &data->m_tab2, &data->m_tab3, &data->m_tab4}) EXPECT_FALSE((*tab)->IsOn());
}

TEST_F(PanelExamplesTest, TheProgressBarSweepStaysWithinItsMaximum) {
    root->ShowDemoDataPanel();
    Settle();
    PanelExample* data = root->m_panelExample.Get();
    ExampleProgressBar* bar = data->m_progressBar.Get();
    EXPECT_EQ(bar->Max(), PanelExample::kBarMax);
    // Pairs of sweep time and bar value. The bar follows the time at 10 s, has stopped at 20 by 25
    // s, and at 31 s reads 1, having started over.
    const std::vector<std::pair<float, float>> sweep = {{10.0f, 10.0f}, {25.0f, 20.0f}, {31.0f, 1.0f}};
    for (auto [time, value] : sweep) {
        // Starts one frame short, because the step that follows adds 1/60 s before the bar is
        // read.
        data->mTime = time - 1.0f / 60.0f;
        Frames(1);
        EXPECT_NEAR(bar->Value(), value, 0.05f) << "at " << time << " s of sweep";
        EXPECT_LE(bar->Value(), bar->Max());
    }
    // A negative value is held at the lower end of the bar.
    bar->SetValue(-4.0f);
    EXPECT_EQ(bar->Value(), 0.0f);
}

} // namespace
} // namespace Zandu::Example::Testing
