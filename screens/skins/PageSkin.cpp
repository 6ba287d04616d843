/*
 * Runs and builds the skins page, where a tap in the list changes the preview and the two buttons
 * act on that preview. Start makes one entry per row of the skin table, and each entry's toggle
 * reports back through OnSkinSelected, which stores the skin and calls RefreshView. Owned and
 * equipped state is read from the player record when it is needed, so a purchase needs only a
 * redraw to show. BuildPageSkin lays out the nodes and one inactive template entry, which Start
 * must find in m_skinItems to copy.
 */
#include "screens/skins/PageSkin.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/skins/SkinItem.h"
#include "screens/stage/StageScreenArt.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

namespace {

// Null until both the save collection and the player's data exist, which lets the helpers below
// read player->data directly.
Data::PlayerModel* Player() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? &saves->player : nullptr;
}

bool Owned(int32_t id) {
    const Data::PlayerModel* player = Player();
    if (player == nullptr) return false;
    const auto& skins = player->data->unlockedSkins;
    return std::find(skins.begin(), skins.end(), id) != skins.end();
}

// The -1 stands for no player record; as long as no skin in the table uses that id, no entry is
// marked as equipped.
int32_t Equipped() {
    const Data::PlayerModel* player = Player();
    return player ? player->data->selectedSkin : -1;
}

std::shared_ptr<Engine::Sprite> SkinSprite(int32_t id) {
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    return assets ? assets->GetRewardIcon(Config::RewardConfig(IDs::RwType::r_Skin, id, 1.0f)) : nullptr;
}

} // namespace

void PageSkin::Start() {
    if (Zandu::UI::SimpleTMPButton* buy = m_btnBuy.Get()) buy->onClick.Add([this] { BtnBuy_Pressed(); });
    if (Zandu::UI::SimpleTMPButton* select = m_btnSelect.Get()) select->onClick.Add([this] { BtnSelect_Pressed(); });
    // Every entry is switched off first because Obtain takes an inactive entry as free; the
    // template is then used for the first skin instead of staying as an empty cell.
    for (const Engine::Ref<SkinItem>& item : m_skinItems)
        if (item) item->gameObject()->SetActive(false);
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    bool previewed = false;
    SkinItem* first = nullptr;
    if (config) {
        const Engine::Ref<PageSkin> self(this);
        for (const Config::SkinConfig& skin : config->skins) {
            SkinItem* item = Obtain();
            if (item == nullptr) break;
            if (first == nullptr) first = item;
            const bool equipped = skin.id == Equipped();
            item->Init(skin, Owned(skin.id), equipped, [self](const Config::SkinConfig& chosen) {
                if (PageSkin* page = self.Get()) page->OnSkinSelected(chosen);
            });
            // Activating must come before the next Obtain, which would otherwise hand out this
            // same entry again and overwrite its skin.
            item->gameObject()->SetActive(true);
            if (equipped) {
                // The preview is set here as well as through the entry's toggle, since an entry
                // listens to its toggle only once its own Start has run.
                m_selectedSkin = skin;
                previewed = true;
            }
        }
    }
    // An equipped skin the table lacks: the first entry is previewed.
    if (!previewed && first != nullptr) m_selectedSkin = first->Config();
    RefreshView();
}

// Gives a free entry or grows the list by a copy of element 0, placed under the same parent. With
// three skins, the first call returns the template and the next two each add a copy, leaving three
// entries. An empty list or a lost template gives null, and Start then stops filling.
SkinItem* PageSkin::Obtain() {
    for (const Engine::Ref<SkinItem>& item : m_skinItems)
        if (item && !item->gameObject()->activeSelf()) return item.Get();
    SkinItem* tmpl = m_skinItems.empty() ? nullptr : m_skinItems.front().Get();
    if (tmpl == nullptr) return nullptr;
    SkinItem* copy = Engine::Object::Instantiate(tmpl, tmpl->transform()->parent());
    m_skinItems.emplace_back(copy);
    return copy;
}

// Ownership decides which of the two buttons shows, and the equipped id decides whether select can
// be pressed. An owned skin with id 3 while skin 5 is equipped shows select enabled and hides buy;
// once 3 is equipped, select stays visible but disabled.
void PageSkin::RefreshView() {
    const bool owned = Owned(m_selectedSkin.id);
    if (Zandu::UI::SimpleTMPButton* select = m_btnSelect.Get()) {
        select->gameObject()->SetActive(owned);
        select->SetEnable(Equipped() != m_selectedSkin.id);
    }
    if (Zandu::UI::SimpleTMPButton* buy = m_btnBuy.Get()) {
        buy->gameObject()->SetActive(!owned);
        if (Engine::TextLabel* label = buy->Label()) label->SetText(SkinItem::PriceText(m_selectedSkin.coinCost));
    }
    if (Engine::Image* preview = m_imgSkin.Get()) preview->SetSprite(SkinSprite(m_selectedSkin.id));
    if (Engine::TextLabel* name = m_txtSkinName.Get()) name->SetText(m_selectedSkin.name);
}

void PageSkin::OnSkinSelected(const Config::SkinConfig& config) {
    m_selectedSkin = config;
    RefreshView();
}

void PageSkin::BtnSelect_Pressed() {
    if (Data::PlayerModel* player = Player()) player->SetSkin(m_selectedSkin.id);
    // The equipped id is read back from the record, so the button stays enabled if SetSkin left it
    // unchanged. The list entries are not touched here; they move their marker on
    // PlayerSkinChangedEvent.
    if (Zandu::UI::SimpleTMPButton* select = m_btnSelect.Get()) select->SetEnable(Equipped() != m_selectedSkin.id);
}

void PageSkin::BtnBuy_Pressed() {
    Data::PlayerModel* player = Player();
    if (player == nullptr) return;
    // Only a shortfall is refused: with a price of 500, a player with 500 coins goes on to the
    // unlock and one with 499 gets the toast.
    if (player->data->coin < m_selectedSkin.coinCost) {
        if (MessagesManager* messages = MessagesManager::Instance()) messages->ShowToast(kNotEnoughCoin);
        return;
    }
    player->UnlockSkin(m_selectedSkin.id, false);
    RefreshView();
}

void PageSkin::Show() {
    SnapScrollPage::Show();
    const int32_t equipped = Equipped();
    for (const Engine::Ref<SkinItem>& item : m_skinItems) {
        SkinItem* entry = item.Get();
        // Unused entries and ones Init has not reached are skipped, since their Config is only a
        // default record.
        if (entry == nullptr || !entry->gameObject()->activeSelf() || !entry->HasConfig()) continue;
        // Turning the equipped entry's toggle on makes it call OnSkinSelected, which brings the
        // preview back to the equipped skin.
        entry->Refresh(Owned(entry->Config().id), entry->Config().id == equipped);
    }
}

// --- building -----------------------------------------------------------------------------------------------

namespace {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;

const Color kCell(0.93f, 0.9f, 1.0f, 1.0f);
const Color kCellOn(1.0f, 0.86f, 0.38f, 1.0f);
constexpr float kTabBar = 112.0f;

Engine::RectTransform* RectOf(Engine::Component* c) { return dynamic_cast<Engine::RectTransform*>(c->transform()); }

/// A button with a label that greys out while disabled.
Zandu::UI::SimpleTMPButton* MakeLabelButton(const std::string& name, Engine::Transform* parent, Color colour,
                                           const std::string& text, Vector2 position, Vector2 size) {
    Engine::RectTransform* area = UIKit::Node(name, parent, Vector2(0.5f, 1.0f), position, size);
    auto* hit = area->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    Engine::Image* body = UIKit::MakePanel("Body", area, colour, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    Engine::TextLabel* label = UIKit::MakeLabel("Label", area, text, 34.0f, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    label->spriteAsset = Quenza::Gulmora::StageArt::TextSprites();
    auto* button = area->gameObject()->AddComponent<Zandu::UI::SimpleTMPButton>();
    button->targetGraphic = body;
    button->m_img = body;
    button->label = label;
    button->EnableGrey(true);
    return button;
}

/// One list entry: a cell that lights up while previewed, the skin's picture, its name, price and the
/// equipped tick.
SkinItem* MakeSkinItem(Engine::Transform* list, Engine::ToggleGroup* group) {
    Engine::RectTransform* cell = UIKit::Node("SkinItem", list, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(116, 112));
    auto* hit = cell->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    hit->raycastTarget = true;
    // Off and On share one place, and the toggle shows one or the other; both are made before the
    // icon and texts so that they lie behind them.
    Engine::Image* off = UIKit::MakePanel("Off", cell, kCell, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(112, 108));
    Engine::Image* on = UIKit::MakePanel("On", cell, kCellOn, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(112, 108));
    auto* item = cell->gameObject()->AddComponent<SkinItem>();
    item->m_imgIcon = UIKit::MakeImage("Icon", cell, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 16), Vector2(62, 62));
    item->m_txtName = UIKit::MakeLabel("Name", cell, "", 17.0f, Vector2(0.5f, 0.0f), Vector2(0, 34), Vector2(104, 22), Palette::Ink);
    item->m_txtName->settings.autoSize = true;
    item->m_txtName->settings.fontSizeMin = 11.0f;
    item->m_txtName->settings.fontSizeMax = 17.0f;
    item->m_txtName->settings.wordWrap = false;
    Engine::TextLabel* price = UIKit::MakeLabel("Price", cell, "", 18.0f, Vector2(0.5f, 0.0f), Vector2(0, 13), Vector2(108, 24));
    price->spriteAsset = Quenza::Gulmora::StageArt::TextSprites();
    item->m_txtPrice = price;
    item->m_selected = UIKit::MakeImage("Equipped", cell, UIKit::TickSprite(), Color::white(), Vector2(1.0f, 1.0f),
                                        Vector2(-12, -12), Vector2(32, 32))->gameObject();
    auto* toggle = cell->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = hit;
    toggle->tweenTime = 0.0f;
    toggle->contentsActive.push_back(RectOf(on));
    toggle->contentsInactive.push_back(RectOf(off));
    toggle->SetGroup(group);
    toggle->IsOn(false);
    item->m_togSelected = toggle;
    return item;
}

} // namespace

PageSkin* BuildPageSkin(Engine::Transform* parent) {
    Engine::RectTransform* page = UIKit::Node("PageSkin", parent, Vector2(0.0f, 0.5f), Vector2::zero(), UIKit::kReference);
    auto* skins = page->gameObject()->AddComponent<PageSkin>();
    skins->tab = MenuTab::Inventory;
    Engine::RectTransform* main = UIKit::Fill("Main", page);
    skins->m_Main = main;

    // The preview: the skin on a glowing disc, its name, and the buy or equip button under it.
    UIKit::MakeLabel("Title", main, "Skins", 54.0f, Vector2(0.5f, 1.0f), Vector2(0, -128), Vector2(400, 64), Palette::Gold);
    UIKit::MakeImage("PreviewBack", main, UIKit::DiscSprite(), Color(0.98f, 0.93f, 0.72f, 1.0f), Vector2(0.5f, 1.0f),
                     Vector2(0, -262), Vector2(184, 184));
    skins->m_imgSkin = UIKit::MakeImage("Preview", main, nullptr, Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -262),
                                        Vector2(150, 150));
    skins->m_txtSkinName = UIKit::MakeLabel("SkinName", main, "", 34.0f, Vector2(0.5f, 1.0f), Vector2(0, -378),
                                            Vector2(420, 44));
    skins->m_btnBuy = MakeLabelButton("BtnBuy", main, Palette::Green, "", Vector2(0, -436), Vector2(230, 66));
    // Same place and size as the buy button; RefreshView keeps just one of them active.
    skins->m_btnSelect = MakeLabelButton("BtnSelect", main, Palette::Blue, "Equip", Vector2(0, -436), Vector2(230, 66));

    // The list: four skins a row on a panel above the tab bar.
    Engine::Image* board = UIKit::MakePanel("Board", main, Color(0.42f, 0.36f, 0.78f, 0.92f), Vector2(0.5f, 0.0f),
                                            Vector2(0, kTabBar + 188.0f), Vector2(510, 364));
    Engine::RectTransform* list = UIKit::Fill("List", board->transform());
    // Four columns take 4 x 116 + 3 x 6 = 482 of the board's 510 width, and three rows take 3 x
    // 112 + 2 x 6 = 348 of its 364 height, so twelve skins fit.
    auto* grid = list->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = Vector2(116, 112);
    grid->spacing = Vector2(6, 6);
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = Engine::TextAnchor::MiddleCenter;
    auto* group = list->gameObject()->AddComponent<Engine::ToggleGroup>();
    // Allows moments with no toggle on: the template is built off, and Refresh can turn the old
    // entry off before the page reaches the equipped one.
    group->allowSwitchOff = true;
    SkinItem* tmpl = MakeSkinItem(list, group);
    tmpl->gameObject()->SetActive(false);
    skins->m_skinItems.emplace_back(tmpl);
    return skins;
}

} // namespace LiveOps::UI
