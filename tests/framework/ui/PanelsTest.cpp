/*
 * Exercises the panel stack, its queue, the dimmer behind open panels and the events that push
 * panels from outside. Panels and root write a line to a shared log whenever a hook or
 * notification reaches them, so a test can check the order of events as well as the final stack.
 * Showing and hiding take at least a frame, which is why the tests step frames between a push or
 * pop and the checks. A panel is itself a stack and can hold sub-panels, and several rules follow
 * that chain down to its deepest open panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/panels/PanelRoot.h"
#include "framework/utilities/Debug.h"
#include "tests/framework/ui/UIFrameworkFixture.h"
#include "tests/support/LogCollector.h"

using namespace Zandu::UI;
using Engine::Ref;

namespace {

// Global because panels copied from a template write here too, and those are not made by the
// fixture. Null outside a test.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& line) {
    if (g_log != nullptr) g_log->push_back(line);
}

/// A panel that notes its hooks as "name.hook".
class Probe : public Engine::Cloneable<Probe, PanelController> {
public:
    // The name is read when the hook runs, so a copy that has not been renamed yet is noted under
    // its temporary name.
    void OnReshow() override { Note(name() + ".reshow"); }
    void Init() override { Note(name() + ".init"); }

protected:
    void AfterShowing() override { Note(name() + ".shown"); }
    void AfterHiding() override { Note(name() + ".hidden"); }
};

/// A second panel class, for the field search of the push event.
class OtherProbe : public Engine::Cloneable<OtherProbe, Probe> {};

/// A root that notes the notifications reaching it as "show:name" and "hide:name".
class TestRoot : public Engine::Cloneable<TestRoot, PanelRoot> {
public:
    Ref<Probe> popupField;
    // Stands before otherField in the list below, so a search by class meets the empty field
    // first. The push event test depends on this order.
    Ref<OtherProbe> emptyField;
    Ref<OtherProbe> otherField;
    // Lets a test make the root busy without starting a real transition.
    bool busy = false;
    using PanelRoot::m_blockQueue;
    using PanelStack::GetCachedPanel;
    using PanelStack::PopPanel;

    bool IsBusy(bool queueInvolved) const override { return busy || PanelRoot::IsBusy(queueInvolved); }

protected:
    std::vector<PanelField> PanelFields() const override {
        return {PanelField::Of(popupField), PanelField::Of(emptyField), PanelField::Of(otherField)};
    }
    // Answers with popupField whatever type is asked for; the note shows which request arrived.
    PanelController* OnReceivedPanelRequest(const std::string& type, const std::any& value) override {
        Note("request:" + type);
        return popupField.Get();
    }
    void OnAnyChildShow(PanelController* panel) override {
        // Noted before the base class acts, so this line stands ahead of anything the base sets
        // off. The hide notification below keeps the same order.
        Note("show:" + panel->name());
        PanelRoot::OnAnyChildShow(panel);
    }
    void OnAnyChildHide(PanelController* panel) override {
        Note("hide:" + panel->name());
        PanelRoot::OnAnyChildHide(panel);
    }
};

/// A root of another class, to check that pushes are addressed by class.
class OtherRoot : public Engine::Cloneable<OtherRoot, PanelRoot> {
protected:
    PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

class PanelsTest : public UIFrameworkTest::UIFrameworkFixture {
public:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        // The log is emptied here because the table test calls SetUp again on the same fixture
        // object, where the notes of the previous case would otherwise remain.
        log.clear();
        // Set before the root and the panels are made, so nothing they do is missed.
        g_log = &log;
        root = Rect("Root", {}, {800.0f, 600.0f})->gameObject()->AddComponent<TestRoot>();
        a = Make("A");
        b = Make("B");
        c = Make("C");
    }
    void TearDown() override {
        // Panels torn down by the base class may still run hooks; with the pointer cleared those
        // are dropped.
        g_log = nullptr;
        UIFrameworkFixture::TearDown();
    }
    /// A panel of the scene, hidden, under the canvas.
    Probe* Make(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::RectTransform* rt = Rect(name, {}, {300.0f, 300.0f}, parent);
        auto* p = rt->gameObject()->AddComponent<Probe>();
        rt->gameObject()->SetActive(false);
        return p;
    }
    /// A template panel (in no scene).
    static Probe* Template(const std::string& name, bool useOnce) {
        Engine::GameObject* go = Engine::GameObject::CreatePrefab(name);
        go->AddComponent<Engine::RectTransform>();
        auto* p = go->AddComponent<Probe>();
        p->useOnce = useOnce;
        return p;
    }
    static std::string State(const PanelController* p) {
        // Showed() changes only when a transition ends. A panel on its way out therefore still
        // counts as shown, and one on its way in does not yet.
        if (p->Transiting()) return p->Showed() ? "hiding" : "showing";
        return p->Showed() ? "shown" : "hidden";
    }
    /// The root's stack, top first, as "B,A".
    static std::string StackOf(const PanelStack* s) {
        std::string out;
        for (PanelController* p : s->Panels()) out += (out.empty() ? "" : ",") + p->name();
        return out;
    }
    /// Every panel's state as "A:shown B:hidden C:hidden".
    std::string States() const { return "A:" + State(a) + " B:" + State(b) + " C:" + State(c); }
    /// Pushes replacing the top, keeping nothing, at once.
    void Replace(Probe* p, bool keep = false, bool instant = true) { root->PushPanel(p, keep, true, instant); }
    void OnTop(Probe* p) {
        // The push takes a variable because it may replace a template in it with the live copy. A
        // local one is enough for scene panels, which are pushed as they are.
        Ref<Probe> v(p);
        root->PushPanelToTop(v);
    }

    std::vector<std::string> log;
    TestRoot* root = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
};

// Each case runs its steps on a fresh root with panels A, B, C (hidden, in the scene), steps ten frames, and
// checks the stack (top first), every panel's state and the notes (hooks and root notifications) in order.
struct StackCase {
    const char* name;
    // The steps receive the fixture as an argument, so the table can be built once and each case
    // still runs on newly made panels.
    std::function<void(PanelsTest&)> steps;
    const char* stack;
    const char* states;
    std::vector<std::string> notes;
};

TEST_F(PanelsTest, PushPopAndLockSequencesLeaveTheExpectedStack) {
    // Three frames let a hide followed by a show finish, so the next step begins with no
    // transition running.
    const auto settle = [](PanelsTest&) { Frames(3); };
    const std::vector<StackCase> cases = {
        {"first push shows at once", [](PanelsTest& t) { t.Replace(t.a); },
         "A", "A:shown B:hidden C:hidden", {"show:A", "A.shown"}},
        {"replacing hides the old top and drops it",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.Replace(t.b); },
         "B", "A:hidden B:shown C:hidden", {"show:A", "A.shown", "show:B", "A.hidden", "hide:A", "B.shown"}},
        {"a replacement that waits shows only after the old top has hidden",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.Replace(t.b, false, false); },
         "B", "A:hidden B:shown C:hidden", {"show:A", "A.shown", "A.hidden", "show:B", "hide:A", "B.shown"}},
        {"keepCurrentInStack leaves the old top below; popping reshows it",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.Replace(t.b, true); settle(t); t.root->PopPanel(true); },
         "A", "A:shown B:hidden C:hidden",
         {"show:A", "A.shown", "show:B", "A.hidden", "hide:A", "B.shown", "A.reshow", "show:A", "B.hidden", "hide:B", "A.shown"}},
        {"pushing the current top again changes nothing",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.Replace(t.a); t.OnTop(t.a); },
         "A", "A:shown B:hidden C:hidden", {"show:A", "A.shown"}},
        {"a locked top is not replaced: the new panel goes over it",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.a->Lock(true); t.Replace(t.b); },
         "B,A", "A:shown B:shown C:hidden", {"show:A", "A.shown", "show:B", "B.shown"}},
        {"popping a locked top does nothing",
         [&](PanelsTest& t) { t.OnTop(t.a); settle(t); t.a->Lock(true); t.root->PopPanel(true); },
         "A", "A:shown B:hidden C:hidden", {"show:A", "A.shown"}},
        {"pop-all keeps only the locked middle panel, as it was",
         [&](PanelsTest& t) {
             // Pushing to the top hides nothing, so all three panels are shown when the stack is
             // cleared.
             t.OnTop(t.a); t.OnTop(t.b); t.OnTop(t.c); settle(t);
             // B is skipped and keeps its state while C above and A below it go. The root hears a
             // single hide notification, naming A.
             t.b->Lock(true); t.root->PopAllPanels();
         },
         "B", "A:hidden B:shown C:hidden",
         {"show:A", "show:B", "show:C", "A.shown", "B.shown", "C.shown", "hide:A", "C.hidden", "A.hidden"}},
        {"a panel pushed again from lower down moves up instead of standing twice",
         [&](PanelsTest& t) { t.OnTop(t.a); t.OnTop(t.b); settle(t); t.OnTop(t.a); },
         "A,B", "A:shown B:shown C:hidden", {"show:A", "show:B", "A.shown", "B.shown", "show:A"}},
        {"a kept, hidden panel replaced back onto the top moves too",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.Replace(t.b, true); settle(t); t.Replace(t.a, true); },
         "A,B", "A:shown B:hidden C:hidden",
         {"show:A", "A.shown", "show:B", "A.hidden", "hide:A", "B.shown", "show:A", "B.hidden", "hide:B", "A.shown"}},
        {"pop till one left reshows the bottom panel without OnReshow",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); t.Replace(t.b, true); settle(t); t.log.clear(); t.root->PopTillOneLeft(); },
         "A", "A:shown B:hidden C:hidden", {"show:A", "hide:B", "B.hidden", "A.shown"}},
        {"pop till panel with the target on top takes nothing and still notifies",
         [&](PanelsTest& t) { t.OnTop(t.a); t.OnTop(t.b); settle(t); t.log.clear(); t.root->PopTillPanel(t.b); },
         "B,A", "A:shown B:shown C:hidden", {"hide:B"}},
        {"pop till no panel takes the target too and reshows what is below",
         [&](PanelsTest& t) {
             // The stack is now C, B, A, with A hidden because B replaced it and C laid over B.
             // Removing everything down to and including B uncovers A, which must be shown again.
             t.Replace(t.a); settle(t); t.Replace(t.b, true); settle(t); t.OnTop(t.c); settle(t); t.log.clear();
             t.root->PopTillNoPanel(t.b);
         },
         "A", "A:shown B:hidden C:hidden", {"A.reshow", "show:A", "hide:B", "C.hidden", "B.hidden", "A.shown"}},
        {"a push that hides its pusher goes through the parent, keeping the pusher below",
         [&](PanelsTest& t) { t.Replace(t.a); settle(t); Ref<Probe> vb(t.b); t.a->PushPanelToTop(vb, true); },
         "B,A", "A:hidden B:shown C:hidden", {"show:A", "A.shown", "show:B", "A.hidden", "hide:A", "B.shown"}},
        {"pop till one left on an empty stack does nothing", [](PanelsTest& t) { t.root->PopTillOneLeft(); },
         "", "A:hidden B:hidden C:hidden", {}},
        {"Back on a panel pops the deepest open panel of the chain",
         [&](PanelsTest& t) {
             t.OnTop(t.a); settle(t);
             Ref<Probe> sub(t.c);
             // C becomes a sub-panel of A and does not enter the root's stack, which is why the
             // expected stack is A alone.
             t.a->PushPanelToTop(sub); settle(t); t.log.clear();
             t.b->Back(); // no parent, no top: nothing
             // Called on A, yet C is what closes: Back works on the deepest open panel. A second
             // call would be needed to close A itself.
             t.a->Back();
         },
         "A", "A:shown B:hidden C:hidden", {"C.hidden", "hide:C"}},
    };
    for (const StackCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The framework has already called SetUp once, so the loop tears down first and sets up
        // again. That leaves one SetUp open at the end for the final TearDown to match.
        TearDown();
        SetUp();
        k.steps(*this);
        // Longer than any sequence here needs, so states are read at rest and late or extra notes
        // still show up.
        Frames(10);
        EXPECT_EQ(StackOf(root), k.stack);
        EXPECT_EQ(States(), k.states);
        EXPECT_EQ(log, k.notes);
    }
}

TEST_F(PanelsTest, QueueShowsOneAfterAnotherAndWaitsForItsBlock) {
    Ref<Probe> va(a), vb(b), vc(c);
    EXPECT_EQ(root->AddPanelToQueue(va), a);
    EXPECT_TRUE(a->Displayed()) << "an idle root shows a queued panel at once";
    root->AddPanelToQueue(vb);
    // A panel already waiting is not queued twice, and one already on top is not queued at all, so
    // four calls leave a single entry.
    root->AddPanelToQueue(vb);
    root->AddPanelToQueue(va); // the top: nothing
    EXPECT_EQ(root->QueueCount(), 1);
    Frames(5);
    EXPECT_FALSE(b->Displayed());

    root->PopPanel(true);
    EXPECT_FALSE(b->Displayed()) << "B waits for A's hide to reach the root";
    Frames(1);
    EXPECT_TRUE(b->Displayed());
    EXPECT_EQ(root->QueueCount(), 0);
    Frames(3);

    // The block is set before C is queued and B popped, so the stack can run empty without C
    // taking its turn.
    root->m_blockQueue = true;
    root->AddPanelToQueue(vc);
    root->PopPanel(true);
    Frames(3);
    EXPECT_FALSE(c->Displayed());
    EXPECT_EQ(root->StackCount(), 0);
    ASSERT_NE(root->dimmerOverlay(), nullptr);
    EXPECT_FALSE(root->dimmerOverlay()->gameObject()->activeSelf()) << "the dimmer follows the empty stack";
    root->m_blockQueue = false;
    root->busy = true;
    // Lifting the block does not start the queue by itself here; the test has to ask for the next
    // panel, and a busy root turns that down without losing the entry.
    root->PushPanelInQueue();
    EXPECT_FALSE(c->Displayed()) << "a busy root holds the queue";
    EXPECT_TRUE(root->IsBusy(true)) << "the queue counts when asked";
    root->busy = false;
    // C is still waiting at this point, but without the queue taken into account a waiting panel
    // does not make the root busy.
    EXPECT_FALSE(root->IsBusy(false));
    root->PushPanelInQueue();
    EXPECT_TRUE(c->Displayed());
    EXPECT_TRUE(root->dimmerOverlay()->gameObject()->activeSelf());

    // A use-once template waits in the queue as the template; its copy is made when its turn comes.
    Ref<Probe> once(Template("Once", true));
    EXPECT_NE(root->AddPanelToQueue(once), once.Get());
    // The entry is removed by the template's pointer, which works because the queue holds the
    // template and not a copy.
    root->RemovePanelInQueue(once.Get());
    EXPECT_EQ(root->QueueCount(), 0);
    root->AddPanelToQueue(once);
    EXPECT_EQ(root->QueueCount(), 1);
    Frames(2);
    // C leaves and the queue moves on. The new top is a copy with the template's name, so only the
    // pointer tells the two apart.
    root->PopPanel(true);
    Frames(2);
    ASSERT_EQ(root->StackCount(), 1);
    EXPECT_NE(root->TopPanel(), once.Get());
    EXPECT_EQ(root->TopPanel()->name(), "Once");
}

TEST_F(PanelsTest, DimmerSitsBelowTheDeepestPanelAndATapOnItGoesBack) {
    Ref<Probe> va(a), vc(c);
    root->PushPanelToTop(va);
    Frames(2);
    Engine::Button* dimmer = root->dimmerOverlay();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->name(), "BtnBackBackground");
    EXPECT_EQ(dimmer->transform()->parent(), root->transform());
    // Directly one place below A among the root's children, so it is drawn over whatever lies
    // behind the panel and under the panel itself.
    EXPECT_EQ(dimmer->transform()->GetSiblingIndex() + 1, a->transform()->GetSiblingIndex());
    const auto* image = dimmer->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(image->color().a, 0.96f);
    EXPECT_EQ(dimmer->rectTransform()->rect().height, 1000.0f) << "200 units beyond both edges of the 600-high root";

    // Opening a sub-panel moves the dimmer inside A, since A must now be dimmed as well. The same
    // object is used and only changes its parent.
    a->PushPanelToTop(vc);
    Frames(2);
    EXPECT_EQ(dimmer->transform()->parent(), a->transform()) << "among the popup's children, under its sub-panel";
    EXPECT_EQ(dimmer->transform()->GetSiblingIndex() + 1, c->transform()->GetSiblingIndex());
    // Corners run from bottom left to top right at index 2. Although its parent is now the 300 x
    // 300 panel, the dimmer must still start at x 0 and reach 200 above the root's 600.
    const auto corners = dimmer->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f) << "it still covers the whole root";
    EXPECT_NEAR(corners[2].y, 800.0f, 0.01f);

    // The panels reach 150 from the centre and the root 400 by 300, so this point lies on the
    // dimmer and on no panel.
    Engine::ScriptedInput::Click(Screen(350.0f, 250.0f)); // outside every panel: the dimmer takes it
    Frames(4);
    EXPECT_FALSE(c->Displayed()) << "Back pops the deepest open panel";
    EXPECT_TRUE(a->Displayed());
    EXPECT_EQ(dimmer->transform()->parent(), root->transform());

    // The sub-panel is gone, so the same tap now closes A. With the stack empty the dimmer is
    // hidden, not destroyed, and stays under the root.
    Engine::ScriptedInput::Click(Screen(350.0f, 250.0f));
    Frames(4);
    EXPECT_FALSE(a->Displayed());
    EXPECT_FALSE(dimmer->gameObject()->activeSelf());
    EXPECT_EQ(dimmer->transform()->parent(), root->transform());
}

TEST_F(PanelsTest, UseOnceTemplatesCopyOnEveryPushAndTheCopyIsDestroyedAfterHiding) {
    Probe* once = Template("Once", true);
    Ref<Probe> variable(once);
    Probe* first = root->PushPanelToTop(variable);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, once);
    EXPECT_EQ(variable.Get(), once) << "the caller's variable keeps the template";
    EXPECT_EQ(first->name(), "Once");
    EXPECT_EQ(first->transform()->parent(), root->transform());
    Frames(2);
    Probe* second = root->PushPanelToTop(variable);
    // The first copy is still in the stack, so two copies of one template are open at once. The
    // cache answers with the later one.
    EXPECT_NE(second, first);
    EXPECT_EQ(root->GetCachedPanel(once), second);
    // Both lines carry the temporary clone name, which shows that Init cannot rely on the final
    // name.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Once(Clone).init"), 2) << "Init runs on each copy before it is named";
    Frames(2);

    // A reference that turns false once its object is destroyed, so the moment of destruction can
    // be observed without touching a dead pointer.
    const Ref<Probe> copy(second);
    root->PopPanel(true);
    Frames(1);
    EXPECT_TRUE(copy) << "destroyed only 0.1 s after its hide";
    // The checks bracket the delay: one frame and 0.05 s after the pop the copy still exists, and
    // after a further 0.1 s it must be gone.
    Seconds(0.05f);
    EXPECT_TRUE(copy);
    Seconds(0.1f);
    EXPECT_FALSE(copy);
    // The first copy is still open, but the cache followed only the latest one and is empty once
    // that is destroyed.
    EXPECT_EQ(root->GetCachedPanel(once), nullptr);

    // A reusable template is copied once; the variable then holds the live copy, made anew once destroyed.
    Probe* reusable = Template("Reusable", false);
    Ref<Probe> shared(reusable);
    Probe* live = root->PushPanelToTop(shared);
    EXPECT_EQ(shared.Get(), live);
    // A second variable that still holds the template gets the copy already alive. Without this
    // sharing, every holder of the template would open a panel of its own.
    Ref<Probe> again(reusable);
    EXPECT_EQ(root->CreatePanel(again), live);
    // Destroying the live copy leaves the template untouched, so the next request makes a new copy
    // instead of returning a dead one.
    Engine::Object::DestroyImmediate(live->gameObject());
    Ref<Probe> third(reusable);
    Probe* fresh = root->CreatePanel(third);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, reusable);

    // A use-once panel that lives in a scene is copied all the same, with a warning.
    std::vector<std::string> warnings;
    Gulmora::Test::LogCollector collect(warnings);
    collect.Start(Engine::LogLevel::Warning);
    const bool wasEnabled = Zandu::Debug::Enabled();
    Zandu::Debug::SetEnabled(true);
    // B lives in the scene and is marked use-once only now. Handing out B itself would let the
    // destruction after hiding remove the scene's own panel, so a copy is returned.
    b->useOnce = true;
    Ref<Probe> scenePanel(b);
    EXPECT_NE(root->CreatePanel(scenePanel), b);
    Zandu::Debug::SetEnabled(wasEnabled);
    collect.Stop();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Once used panel must be prefab!"), std::string::npos);
}

TEST_F(PanelsTest, HidingAPanelHidesItsSubPanelsTopFirstBeforeItself) {
    // Made under the canvas; they become sub-panels when A pushes them.
    Probe* lower = Make("S1");
    Probe* upper = Make("S2");
    root->PushPanel(a, false);
    Frames(2);
    a->PushPanel(lower, false);
    Frames(2);
    a->PushPanel(upper, true); // the lower one hides and stays below
    Frames(3);
    // The event handlers are added once the shows are over, and the log is emptied after that, so
    // the expected list holds only what the pop sets off.
    for (Probe* p : {lower, upper, a}) p->onDidHide.Add([p] { Note(p->name() + ".didHide"); });
    log.clear();

    root->PopPanel(true);
    Frames(5);
    // S2 was on top and goes first, then S1, then A once both are done. For A, the root is
    // notified between the panel's own hook and its event.
    EXPECT_EQ(log, (std::vector<std::string>{"S2.hidden", "S2.didHide", "S1.hidden", "S1.didHide", "A.hidden", "hide:A",
                                             "A.didHide"}))
        << "an already hidden sub-panel still runs its hide; no notification climbs for sub-panels";
    EXPECT_EQ(a->StackCount(), 0);
    EXPECT_FALSE(upper->gameObject()->activeSelf());
}

TEST_F(PanelsTest, AnimatedShowWaitsForTheOpenStateInRealTime) {
    // The trigger named open leads to a state 0.5 s long, and the panel counts as shown when that
    // state has played out.
    auto* animator = a->gameObject()->AddComponent<Engine::Animator>();
    animator->AddState("idle", 0.0f, true);
    animator->AddState("opening", 0.5f);
    animator->AddParameter("open", Engine::AnimatorControllerParameterType::Trigger);
    animator->AddTransition({"", "opening", {{"open", Engine::AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    a->enableFXTransition = true;
    a->OnValidate();
    // Stops game time, so a show that waited on scaled time would never end and the check after
    // 0.6 s would fail.
    Engine::Time::SetTimeScale(0.0f);

    a->Show();
    auto* group = a->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the input switch is added on first use";
    // Input is off while the panel opens, so nothing on it can be pressed halfway; it returns with
    // the shown state.
    EXPECT_FALSE(group->interactable);
    Seconds(0.35f);
    EXPECT_FALSE(a->Showed());
    Seconds(0.25f);
    EXPECT_TRUE(a->Showed()) << "shown about 0.5 s of real time later, with the game's time stopped";
    EXPECT_TRUE(group->interactable);

    // Without an "open" parameter the effect ends at once: shown within the call, no frame waited.
    b->enableFXTransition = true;
    // B has effects enabled but no animator, so there is nothing to wait for.
    b->Show();
    EXPECT_TRUE(b->Showed());
    // Without effects a panel is shown one frame after Show.
    c->Show();
    EXPECT_FALSE(c->Showed());
    Frames(1);
    EXPECT_TRUE(c->Showed());
}

TEST_F(PanelsTest, ShowAndHideIgnoreCallsOutsideTheirStates) {
    // The callback is dropped together with the call. Its text is missing from the expected log,
    // so running it late would fail the test too.
    a->Hide([] { Note("hide callback"); }); // hidden: nothing
    a->Show();
    a->Show();   // showing: nothing
    a->Hide();   // showing: nothing
    Frames(1);
    a->Hide([] { Note("hidden once"); });
    // Showed() is still true during a hide, so this call counts as showing a panel that is already
    // shown. It is ignored, not remembered, and A ends up hidden.
    a->Show();   // hiding still counts as shown
    a->Hide();   // hiding: nothing
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A.shown", "A.hidden", "hidden once"}));
    EXPECT_FALSE(a->Displayed());
}

TEST_F(PanelsTest, LockCountsThroughSubPanelsAndCanPopNamesTheBlocker) {
    root->PushPanel(a, false);
    Frames(2);
    a->Lock(true);
    EXPECT_TRUE(a->IsLocked());
    Ref<Probe> vc(c);
    // C opens inside A, and from here on questions about A's lock are passed down to C.
    a->PushPanelToTop(vc);
    Frames(2);
    EXPECT_FALSE(a->IsLocked()) << "with a sub-panel, its own lock is not consulted";
    PanelController* blocking = nullptr;
    // A is not locked by the check above and still cannot be popped, because its own lock does
    // count here. The out parameter names A as the panel in the way.
    EXPECT_FALSE(a->CanPop(&blocking));
    EXPECT_EQ(blocking, a);
    c->Lock(true);
    EXPECT_TRUE(a->IsLocked());
    // With both locked, the deeper panel is the one reported.
    EXPECT_FALSE(a->CanPop(&blocking));
    EXPECT_EQ(blocking, c);
    EXPECT_TRUE(c->IsChildPanel());
    EXPECT_FALSE(a->IsChildPanel());
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(a->DisplayOrder(), 1);
    EXPECT_EQ(root->GetHighestPanel(), c);
    EXPECT_EQ(c->GetRootPanel(), root);
    // If this went through, A would contain C and C would contain A, and a walk down the tops
    // would never end. Pushing C into itself is refused for the same reason.
    c->PushPanel(a, false); // a panel into its own sub-panel: refused, the chain of tops stays finite
    Ref<Probe> self(c);
    c->PushPanelToTop(self);
    EXPECT_EQ(c->StackCount(), 0);
    EXPECT_EQ(root->GetHighestPanel(), c);

    Ref<Probe> vb(b);
    // Index counts from the top starting at 0, display order from the bottom starting at 1. With B
    // over A, B has 0 and 2 while A has 1 and 1.
    root->PushPanelToTop(vb); // over the locked A
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(b->DisplayOrder(), 2);
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(a->DisplayOrder(), 1);
}

TEST_F(PanelsTest, PushEventsReachOnlyTheirRootClass) {
    root->popupField = b;
    // The object already carries a Probe and gets an OtherProbe beside it; the field points to the
    // latter.
    root->otherField = Make("Other")->gameObject()->AddComponent<OtherProbe>();
    root->PushPanel(a, false);
    Frames(2);

    // Addressed to a class with no active root. TestRoot is active and must not pick it up, so C
    // stays hidden.
    PanelRoot::PushOuterPanel<OtherRoot>(c); // no root of that class is active
    EXPECT_FALSE(c->Displayed());

    // Replacement keeping the current top: it hides at once and stays below the new panel.
    EXPECT_EQ((PanelRoot::PushOuterPanel<TestRoot>(c, PanelStack::PushMode::Replacement, true)), c);
    // A starts hiding within the push itself. A push that waited its turn would leave it shown and
    // at rest here.
    EXPECT_TRUE(a->Transiting());
    Frames(3);
    EXPECT_EQ(StackOf(root), "C,A");
    EXPECT_EQ(State(a), "hidden");

    EXPECT_EQ((PanelRoot::PushInternalPanel<TestRoot, Probe>()), b) << "the first field of that class";
    EXPECT_EQ(root->popupField.Get(), b);
    // A request returns what the root's own handler gives back, here popupField. The doubled
    // parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((PanelRoot::RequestPanel<TestRoot, Probe>(std::string("payload"))), b);

    std::vector<std::string> errors;
    Gulmora::Test::LogCollector collect(errors);
    collect.Start(Engine::LogLevel::Error);
    const bool wasEnabled = Zandu::Debug::Enabled();
    Zandu::Debug::SetEnabled(true);
    // The search meets emptyField before otherField and gives up there, although the second one
    // holds a panel of the right class.
    EXPECT_EQ((PanelRoot::PushInternalPanel<TestRoot, OtherProbe>()), nullptr)
        << "the first field of the class is empty: the search stops there";
    Zandu::Debug::SetEnabled(wasEnabled);
    collect.Stop();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Property or field of type " + Zandu::TypeName::Full<OtherProbe>() + " not found in TestRoot."),
              std::string::npos)
        << errors[0];
    EXPECT_FALSE(root->otherField->Displayed());

    // An inactive root does not listen.
    root->gameObject()->SetActive(false);
    Frames(1);
    // The handler would return popupField if it were reached, so null shows that the inactive root
    // did not hear the request.
    EXPECT_EQ((PanelRoot::RequestPanel<TestRoot, Probe>()), nullptr);
}

TEST_F(PanelsTest, TheCopysBackButtonPopsTheCopy) {
    Probe* popup = Template("Popup", false);
    auto* close = Engine::GameObject::Create("Close", popup->transform())->AddComponent<Engine::RectTransform>();
    close->SetSizeDelta({60.0f, 60.0f});
    close->gameObject()->AddComponent<Engine::Image>();
    // The button is a child of the template. When the template is copied, this reference has to
    // lead to the copied child; otherwise a press on the copy's button would not reach the copy.
    popup->btnBack = close->gameObject()->AddComponent<Engine::Button>();
    Ref<Probe> variable(popup);
    Probe* live = root->PushPanelToTop(variable);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(live->btnBack.Get(), popup->btnBack.Get()) << "the copy's button is its own";
    Frames(2);
    // Raises the click directly, so the test does not depend on where the button lies on screen.
    live->btnBack->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(live->Displayed());
    EXPECT_EQ(root->StackCount(), 0);
}

} // namespace
