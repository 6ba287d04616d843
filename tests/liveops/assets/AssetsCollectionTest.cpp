/*
 * Checks how a collection of assets turns reward kinds, ids, skin positions and tasks into icons,
 * and how named pictures are drawn and validated. Fixture() reads a small collection from JSON,
 * and the lookups are compared with what IconLibrary::Get returns for the expected name. That
 * comparison is by pointer and works because the library hands out the same sprite each time a
 * name is asked for. The last tests cover the reporting of unknown names and the fallback for
 * avatar numbers outside a list.
 */
#include "liveops/assets/AssetsCollection.h"

#include <gtest/gtest.h>

#include "engine/json/JsonUtility.h"
#include "liveops/assets/IconLibrary.h"
#include "tests/liveops/LiveOpsFixture.h"

namespace {

using namespace LiveOps;
using namespace LiveOps::Config;
using RwType = IDs::RwType;

class AssetsCollectionTest : public LiveOpsFixture {
protected:
    /// A small collection read from its settings form.
    static AssetsCollection Fixture() {
        // Booster id 2 has two rows, which lets the reward test show that the earlier one answers.
        // The parse is checked with EXPECT_TRUE because ASSERT_TRUE needs a function returning
        // void, so a failure is recorded and the collection is still returned.
        AssetsCollection assets;
        std::string error;
        EXPECT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({
            "currencyIcons": [{"k": 1, "v": "coin"}],
            "boosters": [{"id": 2, "icon": "booster_magnet", "iconDisabled": "booster_magnet_disabled"},
                         {"id": 2, "icon": "booster_size", "iconDisabled": "booster_size"}],
            "powerUps": [{"id": 1, "icon": "power_exp", "iconDisabled": "power_exp_disabled"}],
            "rwTypeIcons": [{"k": 4, "v": "inf_live"}, {"k": 5, "v": "no_ads"}],
            "collectionItemIcons": [{"icon": "collect_0", "edibleDefinition": "col_crown"}],
            "skins": [{"skin2D": "skin_0", "skin3D": "skin3d_0"}, {"skin2D": "skin_1", "skin3D": "skin3d_1"}],
            "tasks": [{"taskType": 6, "targetId": 1, "icon": "booster_size"}, {"taskType": 4, "targetId": 0, "icon": "task_win"}],
            "avatar": {"avatars": ["avatar_0"], "bigFrames": ["frame_big_0"], "smallFrames": ["frame_small_0"],
                       "frameIcons": ["frame_icon_0"]}
        })", assets, &error)) << error;
        return assets;
    }
};

TEST_F(AssetsCollectionTest, RewardIconsByKindAndId) {
    const AssetsCollection assets = Fixture();
    auto icon = [&assets](RwType type, int32_t id) { return assets.GetRewardIcon(RewardConfig(type, id, 1)); };
    EXPECT_EQ(icon(RwType::r_Currency, IDs::c_Coin), IconLibrary::Get("coin"));
    // Key 1 is the one currency listed, so coins find "coin" while lives have no entry and give
    // null.
    EXPECT_EQ(icon(RwType::r_Currency, IDs::c_Live), nullptr);
    EXPECT_EQ(icon(RwType::r_Booster, IDs::b_Magnet), IconLibrary::Get("booster_magnet"));  // the first entry wins
    EXPECT_EQ(icon(RwType::r_Booster, IDs::b_Freeze), nullptr);
    EXPECT_EQ(icon(RwType::r_PowerUp, IDs::p_Exp), IconLibrary::Get("power_exp"));
    // A skin id is a position in the list: 1 gives the second row's skin2D. Position 2 is past the
    // two rows and gives null here, whereas GetSkinIcon falls back to the first row.
    EXPECT_EQ(icon(RwType::r_Skin, 1), IconLibrary::Get("skin_1"));
    EXPECT_EQ(icon(RwType::r_Skin, 2), nullptr);
    // These kinds resolve by type alone through rwTypeIcons, where keys 4 and 5 name the two
    // pictures.
    EXPECT_EQ(icon(RwType::r_InfLiveDuration, 0), IconLibrary::Get("inf_live"));
    EXPECT_EQ(icon(RwType::r_NoAds, 0), IconLibrary::Get("no_ads"));
    EXPECT_EQ(icon(static_cast<RwType>(9), 0), nullptr);
}

TEST_F(AssetsCollectionTest, ItemSkinAndTaskLookUps) {
    const AssetsCollection assets = Fixture();
    EXPECT_EQ(assets.GetSkinIcon(1)->skin2D.name, "skin_1");
    // A position outside the list on either side gives the address of the first row itself, not a
    // copy, so the pointer is good only while the collection's skins stay unchanged.
    EXPECT_EQ(assets.GetSkinIcon(-1), &assets.skins[0]);
    EXPECT_EQ(assets.GetSkinIcon(2), &assets.skins[0]);
    // With no rows there is nothing to fall back on, so callers must expect null.
    EXPECT_EQ(AssetsCollection().GetSkinIcon(0), nullptr);

    EXPECT_EQ(assets.GetTaskIcon(IDs::TaskType::Task_Use_Booster, 1), IconLibrary::Get("booster_size"));
    EXPECT_EQ(assets.GetTaskIcon(IDs::TaskType::Task_Use_Booster, 2), nullptr);  // right type, other target
    EXPECT_EQ(assets.GetTaskIcon(IDs::TaskType::Task_Win, 0), IconLibrary::Get("task_win"));

    EXPECT_EQ(assets.GetCollectionItemIcon(0), IconLibrary::Get("collect_0"));
    EXPECT_EQ(assets.GetCollectionItemIcon(1), nullptr);
    EXPECT_EQ(assets.collectionItemIcons[0].edibleDefinition, "col_crown");
    EXPECT_EQ(assets.GetBoosterIcon(IDs::Booster::b_Navigation), nullptr);
    EXPECT_EQ(assets.GetPowerUpIcon(IDs::PowerUp::p_Exp)->iconDisabled.name, "power_exp_disabled");

    TaskAsset use;
    use.taskType = IDs::TaskType::Task_Use_PowerUp;
    TaskAsset win;
    win.taskType = IDs::TaskType::Task_Win;
    EXPECT_EQ(use.GetEnumType(), "PowerUp");
    EXPECT_FALSE(win.GetEnumType());
    // Both tasks have the same default target, so the positive result comes from the task type.
    EXPECT_GT(use.CompareTo(win), 0);
    EXPECT_EQ(win.CompareTo(win), 0);
}

TEST_F(AssetsCollectionTest, IconsAreDrawnOnceAndUnknownNamesAreReported) {
    const std::shared_ptr<Engine::Sprite> icon = IconLibrary::Get("booster_freeze");
    ASSERT_TRUE(icon);
    EXPECT_EQ(IconLibrary::Get("booster_freeze"), icon);
    EXPECT_EQ(icon->rect().width, static_cast<float>(IconLibrary::SIZE));

    // The disabled form is the same picture in grey.
    const auto disabled = IconLibrary::Get("booster_freeze_disabled");
    // The same pixel, 20 away from the centre, is read from both pictures. It has to lie on a
    // coloured part of the drawing: if red and blue were equal there, the check on the normal icon
    // would fail even with a correct icon.
    const Engine::Color colour = icon->texture()->GetPixel(IconLibrary::SIZE / 2, IconLibrary::SIZE / 2 + 20);
    const Engine::Color grey = disabled->texture()->GetPixel(IconLibrary::SIZE / 2, IconLibrary::SIZE / 2 + 20);
    EXPECT_NE(colour.r, colour.b);
    EXPECT_FLOAT_EQ(grey.r, grey.b);
    EXPECT_FLOAT_EQ(grey.a, colour.a);

    EXPECT_EQ(IconLibrary::Get("no_such_icon"), nullptr);
    // The second lookup also gives null but adds no message, so the count below stays at 1.
    EXPECT_EQ(IconLibrary::Get("no_such_icon"), nullptr);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& e) { return e.find("no_such_icon") != std::string::npos; }), 1);

    AssetsCollection broken = Fixture();
    broken.tasks[0].icon = Picture("spiral");
    broken.avatar.avatars.clear();
    const std::vector<std::string> problems = broken.Validate();
    // The size check is fatal because the next lines index the list. It also shows that the
    // untouched rows of Fixture() raise no problem of their own.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "tasks row 0: no icon named 'spiral'");
    EXPECT_EQ(problems[1], "avatar.avatars: must not be empty");
}

} // namespace

namespace {

TEST_F(AssetsCollectionTest, AvatarNumbersOutsideTheListsShowTheFirstPicture) {
    const std::vector<Picture> list = {Picture("coin"), Picture("booster_magnet")};
    // The two pictures must differ, otherwise the fallback cases would pass whichever entry was
    // returned.
    ASSERT_NE(Avatar::At(list, 0), Avatar::At(list, 1));
    // With two entries only 0 and 1 are inside the list; 2, -1 and 1073741824 all show entry 0.
    const std::pair<int32_t, const char*> cases[] = {{0, "coin"}, {1, "booster_magnet"}, {2, "coin"}, {-1, "coin"}, {1 << 30, "coin"}};
    for (const auto& [index, name] : cases) EXPECT_EQ(Avatar::At(list, index), Picture(name).Sprite()) << index;
    EXPECT_EQ(Avatar::At({}, 0), nullptr);
}

} // namespace
