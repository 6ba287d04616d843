/*
 * Checks the skins page: its list, the preview, equipping, buying, and a skin granted from
 * elsewhere while the page is open. SetUp makes the save collection use the test's player record,
 * so whatever the page saves can be read back through player(). A test first adjusts that record,
 * then calls Build, looks entries up by skin id and taps them. Two states are kept apart
 * throughout: the equipped skin, which is saved and carries the marker, and the previewed one,
 * which exists only on the page.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/skins/PageSkin.h"
#include "screens/skins/SkinItem.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::PageSkin;
using LiveOps::UI::SkinItem;

/// The built skins page on the canvas, shown, over the save collection's player record swapped for the test's
/// (skins 0 and 2 owned, 2 equipped), with the toasts over it.
class PageSkinTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        // Keeps the pointer, not a copy. The original record is left untouched while another takes
        // its place.
        m_saved = saves->player.data;
        saves->player.data = model.data;
        player().unlockedSkins = {0, 2};
        player().selectedSkin = 2;
        player().coin = 1000;
        messages = LiveOps::UI::BuildMessagesManager(canvasRect);
    }
    // The save collection is a shared instance, so its own record has to go back or later tests
    // would work on this one.
    void TearDown() override {
        LiveOps::Data::SaveDataCollection::Instance()->player.data = m_saved;
        ItemScreenTest::TearDown();
    }
    // Left to each test instead of SetUp, so that the player record can be changed before the page
    // reads it.
    void Build() {
        page = LiveOps::UI::BuildPageSkin(canvasRect);
        Frames(2);
        page->Show();
        Frames(2);
    }
    static const std::vector<LiveOps::Config::SkinConfig>& Table() {
        return LiveOps::Config::DataConfigCollection::Instance()->skins;
    }
    // Empty and inactive slots are skipped and the page's order is kept, so position i can be
    // compared with row i of the table.
    std::vector<SkinItem*> Entries() const {
        std::vector<SkinItem*> shown;
        for (const auto& item : page->m_skinItems)
            if (item && item->gameObject()->activeSelf()) shown.push_back(item.Get());
        return shown;
    }
    // Null when no visible entry has this id. Equipped and PriceShown use the result unchecked, so
    // they need an id that is in the list.
    SkinItem* Entry(int id) const {
        for (SkinItem* item : Entries())
            if (item->Config().id == id) return item;
        return nullptr;
    }
    static bool Shown(const Engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
    bool Equipped(int id) const { return Entry(id)->m_selected->activeSelf(); }
    bool PriceShown(int id) const { return Entry(id)->m_txtPrice->gameObject()->activeSelf(); }
    // Only toasts active at the moment of the call are included.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }

    PageSkin* page = nullptr;
    LiveOps::UI::MessagesManager* messages = nullptr;

private:
    // The collection's own record, held from SetUp until TearDown.
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
};

TEST_F(PageSkinTest, TheListHoldsEverySkinInTableOrderAndPreviewsTheEquippedOne) {
    Build();
    const std::vector<SkinItem*> entries = Entries();
    ASSERT_EQ(entries.size(), Table().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->Config().id, Table()[i].id);
        EXPECT_EQ(entries[i]->m_txtName->text(), Table()[i].name);
        // The price text is filled in for owned skins as well; only its object is hidden for them.
        EXPECT_EQ(entries[i]->m_txtPrice->text(), "<sprite name=\"ic_coin\"> " + std::to_string(Table()[i].coinCost));
        const bool owned = Table()[i].id == 0 || Table()[i].id == 2;
        EXPECT_EQ(PriceShown(Table()[i].id), !owned) << "the price shows only on skins not owned";
        EXPECT_EQ(Equipped(Table()[i].id), Table()[i].id == 2);
        EXPECT_EQ(entries[i]->IsSelected(), Table()[i].id == 2);
    }
    EXPECT_EQ(page->SelectedSkin().id, 2);
    // Rows are fetched by position here and in later tests with a skin id as the index, which
    // relies on ids matching row positions.
    EXPECT_EQ(page->m_txtSkinName->text(), Table()[2].name);
    EXPECT_TRUE(Shown(page->m_btnSelect.Get()));
    EXPECT_FALSE(page->m_btnSelect->Enabled()) << "the equipped skin cannot be equipped again";
    EXPECT_FALSE(Shown(page->m_btnBuy.Get()));
}

TEST_F(PageSkinTest, AnEquippedSkinMissingFromTheTablePreviewsTheFirstEntry) {
    // No row has the id 99. The preview falls back to the first row, yet no entry may carry the
    // marker, since the equipped skin is not listed.
    player().selectedSkin = 99;
    Build();
    EXPECT_EQ(page->SelectedSkin().id, Table().front().id);
    for (SkinItem* item : Entries()) EXPECT_FALSE(item->m_selected->activeSelf());
}

TEST_F(PageSkinTest, TappingAnEntryPreviewsItWithTheButtonsOfItsState) {
    Build();
    struct Case {
        int id;
        bool equipShown, equipEnabled, buyShown;
    };
    const Case cases[] = {
        {0, true, true, false},   // owned, not equipped: equip
        {5, false, false, true},  // not owned: only the buy button with its price
        {2, true, false, false},  // the equipped skin: equip disabled
    };
    for (const Case& c : cases) {
        Click(Entry(c.id)->transform());
        EXPECT_EQ(page->SelectedSkin().id, c.id);
        EXPECT_TRUE(Entry(c.id)->IsSelected());
        EXPECT_EQ(Shown(page->m_btnSelect.Get()), c.equipShown) << c.id;
        // The enabled state is compared only while the button is visible; for skin 5 it is hidden
        // and its state does not matter.
        if (c.equipShown) {
            EXPECT_EQ(page->m_btnSelect->Enabled(), c.equipEnabled) << c.id;
        }
        EXPECT_EQ(Shown(page->m_btnBuy.Get()), c.buyShown) << c.id;
        if (c.buyShown) {
            EXPECT_EQ(page->m_btnBuy->Label()->text(), "<sprite name=\"ic_coin\"> " + std::to_string(Table()[c.id].coinCost));
        }
        EXPECT_EQ(page->m_txtSkinName->text(), Table()[c.id].name);
        EXPECT_NE(page->m_imgSkin->sprite(), nullptr);
    }
    EXPECT_EQ(player().selectedSkin, 2) << "previewing changes nothing saved";
}

TEST_F(PageSkinTest, EquipChangesTheSelectedSkinAndMovesTheMarker) {
    Build();
    // The equip button acts on the previewed skin, so the entry has to be tapped first.
    Click(Entry(0)->transform());
    Click(page->m_btnSelect->transform());
    EXPECT_EQ(player().selectedSkin, 0);
    EXPECT_TRUE(Equipped(0));
    EXPECT_FALSE(Equipped(2));
    EXPECT_FALSE(page->m_btnSelect->Enabled());
}

TEST_F(PageSkinTest, BuyingPaysTheCoinsEquipsAtOnceOrSaysTheCoinsFallShort) {
    struct Case {
        int id, coins;
        bool bought;
        int coinsAfter;
    };
    // Derived from the table, so the cases survive price changes: at a cost of 500, short4 would
    // be 499.
    const int short4 = Table()[4].coinCost - 1, exact3 = Table()[3].coinCost;
    // The order matters, as both cases share one page. The refused purchase runs first, while skin
    // 2 is still equipped; the second then moves the marker to skin 3.
    const Case cases[] = {
        {4, short4, false, short4}, // one short: the toast, nothing changes
        {3, exact3, true, 0},       // exactly the price: bought, nothing left
    };
    Build();
    for (const Case& c : cases) {
        // Set after the page was built, so the purchase has to check the balance at the time of
        // the press.
        player().coin = c.coins;
        Click(Entry(c.id)->transform());
        Click(page->m_btnBuy->transform());
        EXPECT_EQ(player().coin, c.coinsAfter) << c.id;
        const auto& owned = player().unlockedSkins;
        EXPECT_EQ(std::find(owned.begin(), owned.end(), c.id) != owned.end(), c.bought) << c.id;
        EXPECT_EQ(player().selectedSkin, c.bought ? c.id : 2);
        EXPECT_EQ(Equipped(c.id), c.bought);
        EXPECT_EQ(Equipped(2), !c.bought);
        EXPECT_EQ(PriceShown(c.id), !c.bought);
        EXPECT_EQ(Shown(page->m_btnBuy.Get()), !c.bought);
        EXPECT_EQ(Shown(page->m_btnSelect.Get()), c.bought) << "the buy button gives way to the disabled equip";
        if (c.bought) {
            EXPECT_FALSE(page->m_btnSelect->Enabled());
        }
    }
    // One toast for both rounds: the refused purchase raised it, and the successful one added
    // none.
    EXPECT_EQ(Toasts(), std::vector<std::string>{PageSkin::kNotEnoughCoin});
}

TEST_F(PageSkinTest, AFreeSkinNotOwnedShowsItsZeroPriceAndCostsNothing) {
    // The test needs a free skin, so it stops here if the table gives row 0 a price.
    ASSERT_EQ(Table()[0].coinCost, 0);
    // Skin 0 is taken out of the owned list, while skin 2 stays owned and equipped. With no coins,
    // the purchase passes only because a balance of 0 covers a price of 0.
    player().unlockedSkins = {2};
    player().coin = 0;
    Build();
    Click(Entry(0)->transform());
    ASSERT_TRUE(Shown(page->m_btnBuy.Get()));
    EXPECT_EQ(page->m_btnBuy->Label()->text(), "<sprite name=\"ic_coin\"> 0");
    Click(page->m_btnBuy->transform());
    EXPECT_EQ(player().coin, 0);
    EXPECT_EQ(player().selectedSkin, 0);
    EXPECT_TRUE(Equipped(0));
}

TEST_F(PageSkinTest, ASkinGrantedElsewhereTakesTheMarkerAndShowingThePagePreviewsIt) {
    Build();
    Click(Entry(5)->transform());
    // A special offer grants and equips skin 7 while the page is up.
    LiveOps::Data::SaveDataCollection::Instance()->player.UnlockSkin(7, true);
    // One frame is enough for the open page to react to the grant; it is not rebuilt or shown
    // again.
    Frames(1);
    EXPECT_TRUE(Equipped(7));
    EXPECT_FALSE(Equipped(2));
    EXPECT_FALSE(PriceShown(7));
    EXPECT_EQ(page->SelectedSkin().id, 5) << "the preview stays until the page shows again";
    // Showing the page again moves the preview to the equipped skin, so it jumps from 5 to 7.
    page->Hide();
    page->Show();
    Frames(1);
    EXPECT_EQ(page->SelectedSkin().id, 7);
    EXPECT_TRUE(Entry(7)->IsSelected());
    EXPECT_FALSE(Entry(5)->IsSelected());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
