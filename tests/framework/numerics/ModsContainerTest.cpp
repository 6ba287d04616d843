/*
 * Checks how attributes turn a level into values and how ModsContainer adds values up per id. An
 * Attribute computes its value from level, growth, cap and unlock level, an AttributesCollection
 * turns its attributes into Mod lists or maps, and the container keeps running totals in mods.
 * Plain, timed and linked modifiers feed the same totals, so each kind has to take out exactly
 * what it put in. Timed ones move on through Update, and the callbacks onModChanged and
 * onModsChanged report changes, which the Recorder collects.
 */
#include "framework/numerics/AttributesCollection.h"
#include "framework/numerics/ModsContainer.h"

#include <gtest/gtest.h>

using namespace Zandu::RPGBase;

namespace {

// Records every notification a container raises.
struct Recorder {
    std::vector<std::pair<int32_t, std::vector<float>>> single;
    std::vector<size_t> batches;
    // The callbacks hold the recorder's address, so it has to stay in place for as long as the
    // container may notify.
    void Attach(ModsContainer& c) {
        c.onModChanged = [this](const Mod& m) { single.emplace_back(m.id, m.values); };
        c.onModsChanged = [this](const std::vector<Mod>& list) { batches.push_back(list.size()); };
    }
};

float Total(const ModsContainer& c, int32_t id, size_t index = 0) {
    // -999 marks an id or index the container does not have, which keeps it apart from a total
    // that has gone back to 0.
    const std::vector<float>* t = c.mods.Find(id);
    return t && index < t->size() ? (*t)[index] : -999.0f;
}

Attribute MakeAttribute(int32_t id, float value, float increase, float max, int32_t unlock = 0) {
    Attribute a;
    a.id = id;
    a.value = value;
    a.increase = increase;
    a.max = max;
    a.unlock = unlock;
    return a;
}

} // namespace

TEST(Attribute, GrowsPerLevelWithACappedGrowth) {
    Attribute a = MakeAttribute(1, 10, 2, 5);
    struct Case { int32_t level; float value; };
    // Growth starts after level 1, and max caps the growth, not the value: at level 4 it would be
    // 3 * 2 = 6, is held at 5, and gives 15.
    const Case cases[] = {{0, 0}, {1, 10}, {3, 14}, {4, 15}, {9, 15}};
    for (const Case& c : cases) EXPECT_EQ(a.GetValue(c.level, -1), c.value) << c.level;
    Attribute locked = MakeAttribute(2, 7, 1, 0, 3);
    EXPECT_EQ(locked.GetValue(2, -1), 0.0f);
    EXPECT_EQ(locked.GetValue(3, -1), 7.0f);
    // Growth counts from the unlock level: 7 + (5 - 3) * 1 = 9. A max of 0 means no cap.
    EXPECT_EQ(locked.GetValue(5, -1), 9.0f);
    EXPECT_EQ(MakeAttribute(3, 2.5f, 0, 0).GetIntValue(1, -1), 2);
    EXPECT_TRUE(MakeAttribute(3, 1, 0, 0).GetBoolValue(1, -1));
    EXPECT_FALSE(MakeAttribute(3, 0.99f, 0, 0).GetBoolValue(1, -1));
}

TEST(Attribute, IndexedValuesFallBackToTheLastEntry) {
    Attribute a;
    a.id = 4;
    a.values = {1, 2, 3};
    a.increases = {1};
    EXPECT_EQ(a.GetValue(1, 0), 1.0f);
    // Index 2 has no increase of its own, so GetValue falls back to the last one: 3 + 1 = 4.
    // GetValues below has no such fallback and leaves that entry at 3.
    EXPECT_EQ(a.GetValue(2, 2), 4.0f);
    EXPECT_EQ(a.GetValue(1, 7), 3.0f);  // past the end: the last value
    EXPECT_EQ(a.GetValues(3), (std::vector<float>{3, 2, 3}));  // only index 0 has an increase
    Attribute scalar = MakeAttribute(5, 10, 2, 0);
    EXPECT_EQ(scalar.GetValues(2), (std::vector<float>{12}));
    EXPECT_EQ(scalar.values, (std::vector<float>{10}));  // the scalar moved into the array and stays there
    EXPECT_EQ(Attribute().GetValues(3), (std::vector<float>{0}));
    EXPECT_EQ(scalar.GetValues(0), (std::vector<float>{0}));
}

TEST(Attribute, DescriptionShowsTheGain) {
    Attribute a = MakeAttribute(1, 10, 2.5f, 0);
    // The gain is the difference between the two levels, 12.5 - 10, and the bracket goes away when
    // that is zero.
    EXPECT_EQ(a.GetDescription(1, 2, -1), "10 (<color=#299110>+2.5</color>)");
    EXPECT_EQ(a.GetDescription(2, 2, -1), "12.5");
    EXPECT_EQ(MakeAttribute(1, 10, 0, 0).GetDescription(1, 5, -1), "10");
    std::vector<Attribute> list = {MakeAttribute(1, 10, 2, 5), MakeAttribute(2, 0.5f, 0, 0)};
    EXPECT_EQ(AttributeParseExtenstion::LogValues(list), "Id:1, Value:10, Increase:2, Max:5\nId:2, Value:0.5, Increase:0, Max:0");
    EXPECT_EQ(AttributeParseExtenstion::GetValueOf(list, 1, 3), 14.0f);
    EXPECT_EQ(AttributeParseExtenstion::GetValueOf(list, 9, 3), 0.0f);
    EXPECT_EQ(AttributeParseExtenstion::Find(list, 9), nullptr);
}

TEST(AttributesCollection, LooksUpAndGrantsModifiers) {
    AttributesCollection<Attribute> c;
    c.Attributes = {MakeAttribute(1, 10, 2, 0), MakeAttribute(2, 3, 1, 0), MakeAttribute(1, 1, 0, 0)};
    EXPECT_EQ(c.GetAttValue(2, -1.0f), 3.0f);
    EXPECT_EQ(c.GetAttValue(9, -1.0f), -1.0f);
    // Id 1 occurs twice; this lookup uses the first entry, 10 + 2 * 2 = 14, while GetModsDict
    // below adds both.
    EXPECT_EQ(c.GetAttValue(1, 3, -1.0f), 14.0f);
    EXPECT_EQ(c.GetAttIntValue(9, 4, 7), 7);
    EXPECT_TRUE(c.GetAttBoolValue(2, false));
    EXPECT_EQ(c.LogValues(), "Id:1, Value:10/Id:2, Value:3/Id:1, Value:1");
    ModValuesMap dict = c.GetModsDict(2);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(*dict.Find(1), (std::vector<float>{13}));  // 12 + 1, summed by id
    EXPECT_EQ(dict.begin()->first, 1);                     // first-seen order
    std::vector<Mod> step = c.GetModsFromTo(2, 4);
    ASSERT_EQ(step.size(), 3u);
    EXPECT_EQ(step[0].values, (std::vector<float>{4}));
    EXPECT_EQ(step[1].values, (std::vector<float>{2}));
    // At level 0 the value is 0, so a step from there grants the whole value of level 2 and not
    // just the increases.
    EXPECT_EQ(c.GetModsFromTo(0, 2)[0].values, (std::vector<float>{12}));
    EXPECT_EQ(*c.GetModsFromToDict(2, 4).Find(1), (std::vector<float>{4}));
    EXPECT_EQ(c.AssembleAtts(1).at(1), 11.0f);

    // Every attribute of the other with the same id must match: duplicate ids with other values never do.
    EXPECT_FALSE(c.IsEqual(c));
    c.Attributes.pop_back();
    AttributesCollection<Attribute> same = c;
    EXPECT_TRUE(c.IsEqual(same));
    same.Attributes[1].max = 99;  // not compared
    EXPECT_TRUE(c.IsEqual(same));
    same.Attributes[1].increase = 9;
    EXPECT_FALSE(c.IsEqual(same));
    AttributesCollection<Attribute> missing;
    missing.Attributes = {MakeAttribute(1, 10, 2, 0)};
    EXPECT_FALSE(c.IsEqual(missing));
}

TEST(ModsContainer, SumsAndRemovesPlainModifiers) {
    ModsContainer c;
    Recorder r;
    r.Attach(c);
    c.AddMod(7, {1, 2});
    c.AddMod(7, {10, 20});
    EXPECT_EQ(Total(c, 7, 0), 11.0f);
    EXPECT_EQ(Total(c, 7, 1), 22.0f);
    c.RemoveMod(7, {1, 2});
    EXPECT_EQ(Total(c, 7, 0), 10.0f);
    c.RemoveMod(7, {10, 20});
    EXPECT_EQ(Total(c, 7, 0), 0.0f);  // the entry stays at zero
    c.RemoveMod(8, {5});              // unknown id: nothing
    EXPECT_FALSE(c.mods.Contains(8));
    // Two adds and three removals: the removal of the unknown id notifies too, although it changes
    // nothing.
    EXPECT_EQ(r.single.size(), 5u);

    std::vector<float> mine = {4};
    c.AddMod(9, mine);
    c.AddMod(9, {1});
    EXPECT_EQ(mine[0], 4.0f);  // the container keeps its own totals

    ModValuesMap batch;
    batch[3] = {1};
    batch[2] = {5};
    c.AddMods(batch);
    c.AddMods(std::vector<Mod>{Mod(3, 1.0f)});
    c.RemoveMods(std::vector<Mod>{Mod(2, 5.0f)});
    EXPECT_EQ(Total(c, 3), 2.0f);
    EXPECT_EQ(Total(c, 2), 0.0f);
    EXPECT_EQ(r.batches, (std::vector<size_t>{2, 1, 1}));
    EXPECT_EQ(r.single.size(), 7u);  // batches raise no single notifications
}

TEST(ModsContainer, TimedModifierWithoutCooldownLeaves) {
    ModsContainer c;
    c.AddTimedMod(1, 5, 3.0f, 5.0f, 0.0f);
    EXPECT_EQ(Total(c, 5), 3.0f);  // applied at once
    c.Update(2);
    c.Update(2);
    EXPECT_EQ(Total(c, 5), 3.0f);
    EXPECT_EQ(c.timedMods.size(), 1u);
    c.Update(2);  // the third update ends it
    EXPECT_EQ(Total(c, 5), 0.0f);
    EXPECT_TRUE(c.timedMods.empty());
}

TEST(ModsContainer, TimedModifierWithCooldownCycles) {
    ModsContainer c;
    Recorder r;
    r.Attach(c);
    c.AddTimedMod(1, 5, 3.0f, 5.0f, 3.0f);
    std::vector<float> totals;
    for (int i = 0; i < 6; ++i) {
        // Time adds up as 2, 4, 6, and the third update passes the duration of 5. The cooldown of
        // 3 then passes on the second update after that.
        c.Update(2);
        totals.push_back(Total(c, 5));
    }
    // Updates 1-2 active, 3-4 cooling down, 5-6 active again.
    EXPECT_EQ(totals, (std::vector<float>{3, 3, 0, 0, 3, 3}));
    EXPECT_EQ(c.timedMods.size(), 1u);
    EXPECT_EQ(r.single.size(), 3u);  // added, removed, added again
}

TEST(ModsContainer, ReplacingAndRemovingTimedModifiers) {
    ModsContainer c;
    c.AddTimedMod(1, 5, 3.0f, 5.0f, 0.0f);
    c.Update(4);
    c.AddTimedMod(1, 5, 8.0f, 5.0f, 0.0f);  // same source and id: replaced, restarted
    EXPECT_EQ(Total(c, 5), 0.0f);            // out until the next update applies it
    EXPECT_EQ(c.timedMods.size(), 1u);
    EXPECT_EQ(c.timedMods[0].RemainingDuration(), 5.0f);
    // This applies the 8 and uses up 4 of the new duration of 5; had the earlier 4 still counted,
    // the modifier would have ended.
    c.Update(4);
    EXPECT_EQ(Total(c, 5), 8.0f);
    c.AddTimedMod(2, 5, 1.0f, 5.0f, 0.0f);  // another source adds up
    EXPECT_EQ(Total(c, 5), 9.0f);
    EXPECT_FALSE(c.RemoveTimedMod(3, 5));
    EXPECT_EQ(Total(c, 5), 9.0f);
    EXPECT_TRUE(c.RemoveTimedMod(1, 5));
    EXPECT_EQ(Total(c, 5), 1.0f);
    EXPECT_EQ(c.timedMods.size(), 1u);
}

TEST(ModsContainer, LinkedModifiersReplaceTheirValues) {
    ModsContainer c;
    c.AddLinkedMod(1, 5, 2.0f);
    c.AddLinkedMod(2, 5, 3.0f);
    EXPECT_EQ(Total(c, 5), 5.0f);
    c.AddLinkedMod(1, 5, 10.0f);
    // The old 2 of source 1 is taken out and 10 put in: 5 - 2 + 10 = 13, still with two entries.
    EXPECT_EQ(Total(c, 5), 13.0f);
    EXPECT_EQ(c.fixedMods.size(), 2u);
    EXPECT_FALSE(c.RemoveLinkedMod(1, 6));
    EXPECT_EQ(Total(c, 5), 13.0f);
    EXPECT_TRUE(c.RemoveLinkedMod(1, 5));
    EXPECT_EQ(Total(c, 5), 3.0f);
    EXPECT_EQ(c.fixedMods.size(), 1u);
}

TEST(ModsContainer, CallbacksMayChangeTheContainer) {
    ModsContainer c;
    int calls = 0;
    c.onModChanged = [&](const Mod& m) {
        // The count lets only the first notification add a modifier; otherwise the nested add
        // would notify and add in turn.
        if (++calls == 1) c.AddTimedMod(9, 6, 1.0f, 1.0f, 0.0f);  // re-entrant add while updating
    };
    // Applying this modifier raises the first notification, so id 6 is added from inside this
    // call.
    c.AddTimedMod(1, 5, 3.0f, 1.0f, 0.0f);
    c.Update(2);
    c.Update(2);
    EXPECT_TRUE(c.timedMods.empty());
    EXPECT_EQ(Total(c, 5), 0.0f);
    // 0 and not -999 means that id 6 was really applied and then taken out again.
    EXPECT_EQ(Total(c, 6), 0.0f);
}
