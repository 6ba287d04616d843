#include "screens/menu/MenuBuilder.h"

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/scroll/HorizontalSnapScrollView.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "screens/art/UIKit.h"
#include "screens/counters/CounterBuilder.h"
#include "screens/counters/CurrencyView.h"
#include "screens/counters/PlayerAvatar.h"
#include "screens/home/PlayButton.h"
#include "screens/home/PlayerRenderer.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuArt.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;

namespace {

const Color kSkyTop(0.36f, 0.72f, 1.0f, 1.0f);
const Color kSkyBottom(0.62f, 0.9f, 0.72f, 1.0f);
const Color kBar(0.2f, 0.17f, 0.5f, 1.0f);
const Color kBarTop(0.3f, 0.26f, 0.66f, 1.0f);
constexpr float kBarHeight = 112.0f;
constexpr float kTabWidth = 108.0f;

const char* const kTabNames[] = {"Shop", "Skins", "Home", "Ranks", "Album"};

/// A tall backdrop: sky blue fading into a light green meadow, with soft clouds and a few hills.
const std::shared_ptr<Engine::Sprite>& BackdropSprite() {
    static const auto sprite = [] {
        constexpr int kW = 135, kH = 240;
        Engine::ShapePainter painter(kW, kH);
        for (int y = 0; y < kH; ++y) {
            const float t = static_cast<float>(y) / (kH - 1);
            painter.Fill(Shapes::Box(Vector2(kW * 0.5f, y + 0.5f), Vector2(kW * 0.5f + 1.0f, 0.5f)), Color::Lerp(kSkyTop, kSkyBottom, t));
        }
        const Color cloud(1.0f, 1.0f, 1.0f, 0.55f);
        for (const Vector2 c : {Vector2(28, 40), Vector2(100, 62), Vector2(60, 22)})
            painter.Fill(Shapes::Union(Shapes::Ellipse(c, Vector2(16, 6)), Shapes::Circle(c + Vector2(-4, -4), 6)), cloud);
        painter.Fill(Shapes::Ellipse(Vector2(25, 230), Vector2(70, 48)), Color(0.42f, 0.8f, 0.46f, 1.0f));
        painter.Fill(Shapes::Ellipse(Vector2(115, 236), Vector2(70, 44)), Color(0.35f, 0.74f, 0.4f, 1.0f));
        return painter.ToSprite("home_backdrop");
    }();
    return sprite;
}

Engine::RectTransform* RectOf(Engine::Component* c) { return dynamic_cast<Engine::RectTransform*>(c->transform()); }

/// Stretches `rect` over its parent's width, `height` tall at its bottom (`bottom`) or top edge.
void Band(Engine::RectTransform* rect, bool bottom, float height) {
    const float y = bottom ? 0.0f : 1.0f;
    rect->SetAnchors(Vector2(0.0f, y), Vector2(1.0f, y));
    rect->SetPivot(Vector2(0.5f, y));
    rect->SetAnchoredPosition(Vector2::zero());
    rect->SetSizeDelta(Vector2(0.0f, height));
}

/// One tab of the bar: its raised look, glow and name while on, its icon, a padlock while its page comes later.
Zandu::UI::JustToggle* BuildTab(Engine::RectTransform* bar, Engine::ToggleGroup* group, MenuTab tab, bool locked) {
    const int i = static_cast<int>(tab);
    Engine::RectTransform* node = UIKit::Node(std::string("Tab") + kTabNames[i], bar, Vector2(0.5f, 0.5f),
                                              Vector2((static_cast<float>(i) - 2.0f) * kTabWidth, 0.0f),
                                              Vector2(kTabWidth, kBarHeight));
    auto* hit = node->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    hit->raycastTarget = true;
    Engine::Image* raised = UIKit::MakePanel("Raised", node, kBarTop, Vector2(0.5f, 0.5f), Vector2(0, 10), Vector2(kTabWidth - 6, kBarHeight + 14));
    UIKit::MakeImage("Glow", raised->transform(), MenuArt::GlowSprite(), Color(1.0f, 0.9f, 0.45f, 0.8f),
                                           Vector2(0.5f, 0.5f), Vector2(0, 14), Vector2(120, 120));
    UIKit::MakeImage("IconOn", raised->transform(), MenuArt::TabIcon(tab), Color::white(),
                                          Vector2(0.5f, 0.5f), Vector2(0, 16), Vector2(76, 76));
    UIKit::MakeLabel("Name", raised->transform(), kTabNames[i], 20, Vector2(0.5f, 0.0f),
                                               Vector2(0, 18), Vector2(kTabWidth, 28));
    Engine::Image* small = UIKit::MakeImage("IconOff", node, MenuArt::TabIcon(tab), locked ? Color(0.62f, 0.62f, 0.72f, 0.85f) : Color::white(),
                                            Vector2(0.5f, 0.5f), Vector2(0, 2), Vector2(60, 60));
    if (locked) {
        UIKit::MakeImage("Lock", node, MenuArt::LockSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(24, -18), Vector2(34, 34));
        UIKit::MakeLabel("Soon", node, "Soon", 16, Vector2(0.5f, 0.0f), Vector2(0, 14), Vector2(kTabWidth, 24),
                         Color(0.85f, 0.85f, 0.95f, 1.0f));
    }
    auto* toggle = node->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = hit;
    toggle->tweenTime = 0.0f;
    toggle->contentsActive.push_back(RectOf(raised));
    toggle->contentsInactive.push_back(RectOf(small));
    toggle->SetGroup(group);
    toggle->IsOn(tab == MenuTab::Campaign);
    return toggle;
}

/// Keeps every page as wide as the view: the snap view sizes them once at its start, which may come before
/// the canvas has its scale, and a window can change size later. On a change it lays the pages out again and
/// rests on the page it was on.
class PageWidthFollower : public Engine::MonoBehaviour {
public:
    Engine::Ref<Zandu::UI::HorizontalSnapScrollView> snap;

protected:
    void LateUpdate() override {
        Zandu::UI::HorizontalSnapScrollView* view = snap.Get();
        Engine::ScrollRect* scroll = view ? view->m_ScrollView.Get() : nullptr;
        const Engine::RectTransform* viewport = scroll ? scroll->viewRect() : nullptr;
        // Before the snap view has collected its pages there is nothing to size.
        if (viewport == nullptr || view->TotalItems() == 0) return;
        const float width = viewport->rect().width;
        if (width == m_width) return;
        m_width = width;
        const int focused = view->FocusedItemIndex();
        for (int i = 0; i < view->TotalItems(); ++i)
            if (Zandu::UI::SnapScrollItem* page = view->Items()[static_cast<std::size_t>(i)].Get())
                if (auto* rect = dynamic_cast<Engine::RectTransform*>(page->transform()))
                    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
        view->Validate();
        view->MoveToItem(focused, true);
    }

private:
    float m_width = -1.0f;
};

} // namespace

MainMenu* BuildMainMenu(Engine::Transform* parent, std::function<void()> onPlay) {
    Engine::RectTransform* root = UIKit::Fill("Home UI", parent);
    root->SetAsFirstSibling();
    auto* back = root->gameObject()->AddComponent<Engine::Image>();
    back->SetSprite(BackdropSprite());
    // The backdrop takes the taps that fall between the buttons, so they never reach the stage below.
    back->raycastTarget = true;
    MainMenu* menu = root->gameObject()->AddComponent<MainMenu>();

    // The pages, side by side in the scroll (only those built; the campaign page is the home).
    Engine::RectTransform* view = UIKit::Fill("Pages", root);
    auto* viewImage = view->gameObject()->AddComponent<Engine::Image>();
    viewImage->SetColor(Color(1, 1, 1, 0));
    viewImage->raycastTarget = true;
    auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    // The pages in a row, each as wide as the view (the snap view sizes them), the content as wide as the row.
    Engine::RectTransform* content = UIKit::Fill("Content", view);
    // Anchored at the view's middle, as the snap view measures its resting places from there.
    content->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 1.0f));
    content->SetPivot(Vector2(0.0f, 0.5f));
    content->SetSizeDelta(Vector2(UIKit::kReference.x, 0.0f));
    auto* row = content->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    row->childControlHeight = true;
    row->childForceExpandHeight = true;
    auto* fitter = content->gameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    Engine::RectTransform* page = UIKit::Node("PageCampaign", content, Vector2(0.0f, 0.5f), Vector2::zero(), UIKit::kReference);
    auto* campaign = page->gameObject()->AddComponent<PageCampaign>();
    campaign->tab = MenuTab::Campaign;
    Engine::RectTransform* main = UIKit::Fill("Main", page);
    campaign->m_Main = main;
    UIKit::MakeLabel("Title", main, "Gulmora", 84, Vector2(0.5f, 1.0f), Vector2(0, -180), Vector2(500, 110), Palette::Gold);
    Quenza::Gulmora::Home::BuildPlayerRenderer(main);
    campaign->playButton = Quenza::Gulmora::Home::BuildPlayButton(main, std::move(onPlay));
    if (auto* play = RectOf(campaign->playButton.Get())) play->SetAnchoredPosition(Vector2(0.0f, kBarHeight + 120.0f));

    auto* snap = view->gameObject()->AddComponent<Zandu::UI::HorizontalSnapScrollView>();
    snap->m_ScrollView = scroll;
    snap->m_StartIndex = 0;
    menu->m_mainMenuScrollView = snap;
    view->gameObject()->AddComponent<PageWidthFollower>()->snap = snap;

    // The bars keep to the safe area and clear the banner.
    Engine::RectTransform* safe = UIKit::Fill("SafeArea", root);
    safe->gameObject()->AddComponent<Zandu::UI::ScreenSafeArea>();

    Engine::Image* bar = UIKit::MakeImage("TabBar", safe, UIKit::FlatSprite(), kBar, Vector2(0.5f, 0.0f), Vector2::zero(), Vector2::zero());
    Band(RectOf(bar), true, kBarHeight);
    auto* group = bar->gameObject()->AddComponent<Engine::ToggleGroup>();
    for (int i = 0; i < 5; ++i) {
        const auto tab = static_cast<MenuTab>(i);
        MainPage entry;
        entry.content = tab == MenuTab::Campaign ? campaign : nullptr;
        entry.active = entry.content != nullptr;
        entry.toggle = BuildTab(RectOf(bar), group, tab, !entry.active);
        menu->m_tabContents.push_back(entry);
    }

    Engine::RectTransform* top = UIKit::Node("TopBar", safe, Vector2(0.5f, 1.0f), Vector2::zero(), Vector2::zero());
    Band(top, false, 100.0f);
    menu->m_avatar = BuildPlayerAvatar(top, Vector2(0.0f, 0.5f), Vector2(50, -4));
    menu->m_liveView = BuildLiveView(top, Vector2(0.0f, 0.5f), Vector2(186, -4));
    menu->m_coinView = BuildCoinView(top, Vector2(1.0f, 0.5f), Vector2(-170, -4));
    Zandu::UI::JustButton* setting = Quenza::Gulmora::UIKit::MakeImage("BtnSetting", top, MenuArt::GearSprite(), Color::white(),
                                                                       Vector2(1.0f, 0.5f), Vector2(-44, -4), Vector2(64, 64))
                                         ->gameObject()
                                         ->AddComponent<Zandu::UI::JustButton>();
    setting->targetGraphic = setting->GetComponent<Engine::Image>();
    setting->GetComponent<Engine::Image>()->raycastTarget = true;
    setting->greyscaleEffect = true;
    menu->m_btnSetting = setting;

    // Over everything of the home UI while the after-stage effects run.
    Engine::Image* blocker = UIKit::MakeImage("MenuBlocker", root, UIKit::FlatSprite(), Color(1, 1, 1, 0), Vector2(0.5f, 0.5f),
                                              Vector2::zero(), Vector2::zero());
    RectOf(blocker)->SetAnchors(Vector2::zero(), Vector2(1.0f, 1.0f));
    blocker->raycastTarget = true;
    blocker->gameObject()->SetActive(false);
    menu->menuBlocker = blocker->gameObject();
    return menu;
}

void AddMenuPage(MainMenu* menu, SnapScrollPage* page) {
    if (menu == nullptr || page == nullptr) return;
    Zandu::UI::HorizontalSnapScrollView* snap = menu->m_mainMenuScrollView.Get();
    Engine::ScrollRect* scroll = snap ? snap->m_ScrollView.Get() : nullptr;
    Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (content == nullptr) return;
    page->transform()->SetParent(content, false);
    // In tab order among the pages already there.
    int index = 0;
    for (const MainPage& entry : menu->m_tabContents)
        if (entry.content && entry.content.Get() != page && static_cast<int>(entry.content->tab) < static_cast<int>(page->tab)) ++index;
    page->transform()->SetSiblingIndex(index);
    // Hidden until the scroll first shows it, so that the start logs no shop visit that never was.
    if (Engine::RectTransform* main = page->m_Main.Get()) main->gameObject()->SetActive(false);
    for (MainPage& entry : menu->m_tabContents) {
        if (!entry.toggle) continue;
        if (entry.toggle->gameObject()->name() != std::string("Tab") + kTabNames[static_cast<int>(page->tab)]) continue;
        entry.content = page;
        entry.active = true;
        // The tab loses its "Soon" look.
        for (const char* mark : {"Lock", "Soon"})
            if (Engine::Transform* t = entry.toggle->transform()->Find(mark)) t->gameObject()->SetActive(false);
        if (Engine::Transform* icon = entry.toggle->transform()->Find("IconOff"))
            if (auto* image = icon->GetComponent<Engine::Image>()) image->SetColor(Color::white());
    }
}

} // namespace LiveOps::UI
