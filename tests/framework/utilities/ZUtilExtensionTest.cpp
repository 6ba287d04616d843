/*
 * Checks general helpers for arrays, lists, dictionaries, callbacks, text, vectors and the
 * transform tree. The array edits write their result to a separate output, while the list and
 * dictionary edits change the container they are given. Many cases pin down what happens at the
 * edges: no match, a bad index, a repeated entry, a missing key, an empty map. The random picks
 * draw on the shared generator, so those tests seed it and repeat over many seeds.
 */
#include "framework/utilities/ZUtilExtension.h"

#include "framework/runtime/SerializableDictionary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Zandu::ZUtilExtension;

TEST(ZUtilExtensionArrays, Queries) {
    // The 7 stands at index 1 and index 3, so searches from the front and counts of all matches
    // can be told apart.
    const std::vector<int> a = {4, 7, 9, 7};
    const auto odd = [](int v) { return v % 2 == 1; };
    const auto none = [](int v) { return v > 100; };
    EXPECT_TRUE(ZUtilExtension::Contain(a, 9));
    EXPECT_FALSE(ZUtilExtension::Contain(a, 5));
    EXPECT_TRUE(ZUtilExtension::Exists(a, odd));
    EXPECT_EQ(ZUtilExtension::Find(a, odd), 7);
    // No match gives the type's default value, which for int looks the same as finding a 0.
    // FindIndex is the way to tell them apart, as it gives -1.
    EXPECT_EQ(ZUtilExtension::Find(a, none), 0);
    EXPECT_EQ(ZUtilExtension::FindLast(a, [](int v) { return v < 9; }), 7);
    EXPECT_EQ(ZUtilExtension::FindAll(a, odd), (std::vector<int>{7, 9, 7}));
    EXPECT_TRUE(ZUtilExtension::FindAll(a, none).empty());
    EXPECT_EQ(ZUtilExtension::FindIndex(a, odd), 1);
    EXPECT_EQ(ZUtilExtension::FindIndex(a, none), -1);
    EXPECT_EQ(ZUtilExtension::IndexOf(a, 9), 2);
    EXPECT_EQ(ZUtilExtension::IndexOf(a, 3), -1);
    EXPECT_EQ(ZUtilExtension::Count(a, odd), 3);
    EXPECT_EQ(ZUtilExtension::ToList(a), a);
    const std::vector<std::string*> pointers = {nullptr};
    EXPECT_EQ(ZUtilExtension::Find(pointers, [](std::string*) { return false; }), nullptr);
}

TEST(ZUtilExtensionArrays, EditsBuildANewArray) {
    const std::vector<int> a = {1, 2, 1};
    std::vector<int> out;
    // Removes all entries equal to the value, not just the first one. The output is replaced by
    // each call and never added to.
    ZUtilExtension::Remove(a, 1, out);
    EXPECT_EQ(out, std::vector<int>{2});
    ZUtilExtension::Add(a, 5, out);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 1, 5}));
    ZUtilExtension::AddRange(a, std::vector<int>{8, 9}, out);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 1, 8, 9}));
    ZUtilExtension::RemoveAll(
        a, [](int v) { return v == 2; }, out);
    EXPECT_EQ(out, (std::vector<int>{1, 1}));
    // The edits above must leave their input as it was.
    EXPECT_EQ(a, (std::vector<int>{1, 2, 1}));

    std::vector<int> one = {3};
    ZUtilExtension::RemoveAt(one, 0, one); // output may be the input itself
    EXPECT_TRUE(one.empty());
    // An index outside the array removes nothing, and the output is a plain copy.
    ZUtilExtension::RemoveAt(a, 7, out);
    EXPECT_EQ(out, a);
    std::vector<int> grow = {1};
    // Input and output are the same vector here, so the result must not be built by clearing the
    // output first.
    ZUtilExtension::Add(grow, 2, grow);
    EXPECT_EQ(grow, (std::vector<int>{1, 2}));
}

TEST(ZUtilExtensionLists, CleanUpAndReorder) {
    std::vector<char> letters = {'a', 'b', 'a', 'c', 'b'};
    // The last occurrence of each value survives: of a, b, a, c, b the first a and the first b go.
    ZUtilExtension::RemoveDuplicated(letters);
    EXPECT_EQ(letters, (std::vector<char>{'a', 'c', 'b'}));

    using Pair = Zandu::SerializableKeyValue<int, std::string>;
    std::vector<Pair> pairs = {{1, "x"}, {2, "y"}, {1, "z"}};
    // Here the first entry wins, unlike RemoveDuplicated above: key 1 keeps "x" and loses "z".
    ZUtilExtension::RemoveDuplicatedKey(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].v, "x");
    EXPECT_EQ(pairs[1].v, "y");
    std::vector<Pair> values = {{1, "x"}, {2, "x"}, {3, "y"}};
    ZUtilExtension::RemoveDuplicatedValue(values);
    ASSERT_EQ(values.size(), 2u);
    // The two "x" entries shrink to one, so key 3 moves up to index 1.
    EXPECT_EQ(values[1].k, 3);

    std::vector<std::pair<int32_t, char>> keyed = {{7, 'a'}, {3, 'b'}, {7, 'c'}};
    EXPECT_TRUE(ZUtilExtension::ContainsKey(keyed, 3));
    // Takes out a single entry, the last one with that key, so {7, 'a'} stays.
    ZUtilExtension::Remove(keyed, 7);
    EXPECT_EQ(keyed, (std::vector<std::pair<int32_t, char>>{{7, 'a'}, {3, 'b'}}));
    ZUtilExtension::Remove(keyed, 99);
    EXPECT_EQ(keyed.size(), 2u);

    std::vector<int> list = {1, 2, 3};
    // An index past the end, equal indices and a negative index all leave the list unchanged.
    for (auto [i1, i2] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{-1, 0}})
        ZUtilExtension::Swap(list, i1, i2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ZUtilExtension::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));

    std::vector<Engine::Vector3> points = {{5, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    // The distances to the origin are 5, 3 and 4, so the nearest point comes first.
    ZUtilExtension::SortByDistanceToPosition(points, Engine::Vector3());
    EXPECT_EQ(points[0], Engine::Vector3(0, 3, 0));
    EXPECT_EQ(points[1], Engine::Vector3(0, 0, 4));
    EXPECT_EQ(points[2], Engine::Vector3(5, 0, 0));

    int target = 0;
    std::vector<int*> refs = {nullptr, &target, nullptr};
    EXPECT_EQ(ZUtilExtension::RemoveNull(refs).size(), 1u);
}

TEST(ZUtilExtensionLists, RemoveNullKeepsReferencesToDestroyedObjects) {
    Engine::GameObject* go = Engine::GameObject::Create("gone");
    // The first entry never pointed at anything, while the second holds a live object that is
    // destroyed on the next line.
    std::vector<Engine::Ref<Engine::GameObject>> refs = {Engine::Ref<Engine::GameObject>(), go};
    Engine::Object::DestroyImmediate(go);
    // Both entries now read as null, so testing them as a condition would drop both. Only the one
    // that was never set may go.
    ZUtilExtension::RemoveNull(refs);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_FALSE(refs[0]); // it reads null, but it was a real reference and stays
}

TEST(ZUtilExtensionDictionaries, MergeSubtractAndPick) {
    std::map<int, int> source = {{1, 5}};
    // Shared keys are summed, 5 + 2 = 7, and new keys are copied over.
    ZUtilExtension::Add(source, std::map<int, int>{{1, 2}, {4, 1}});
    EXPECT_EQ(source, (std::map<int, int>{{1, 7}, {4, 1}}));

    std::map<int, int> minus = {{1, 5}, {2, 3}};
    const std::map<int, int> amounts = {{1, 5}, {3, 4}};
    // Key 1 drops to 5 - 5 = 0 and is erased. Key 3 exists only in the amounts and is ignored
    // rather than entered as -4.
    ZUtilExtension::MinusAndRemove(minus, amounts);
    EXPECT_EQ(minus, (std::map<int, int>{{2, 3}}));

    std::map<std::string, int> d = {{"a", 1}};
    ZUtilExtension::AddOrSet(d, std::string("a"), 9);
    ZUtilExtension::AddOrSet(d, std::string("b"), 2);
    EXPECT_EQ(d, (std::map<std::string, int>{{"a", 9}, {"b", 2}}));
    // Keys that are not in the map, such as "zz", are skipped.
    ZUtilExtension::Remove(d, std::vector<std::string>{"a", "zz"});
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(ZUtilExtension::ToKeyValuePairs(d), (std::vector<std::pair<std::string, int>>{{"b", 2}}));

    const std::map<std::string, int> low = {{"a", 5}, {"b", 9}};
    // With no candidate the result is a default-built key, so callers cannot tell it from a real
    // key of that value.
    EXPECT_EQ(ZUtilExtension::RandomKey(low, 5), ""); // nothing strictly below 5
    std::set<std::string> lowest;
    const std::map<std::string, int> ties = {{"a", 3}, {"b", 1}, {"c", 1}};
    // Many seeds are needed so that both tied keys come up; one draw could show only one of them.
    for (int32_t seed = 0; seed < 60; ++seed) {
        Engine::Random::InitState(seed);
        lowest.insert(ZUtilExtension::RandomKeyHasLowestValue(ties));
        EXPECT_EQ(ZUtilExtension::RandomKeyHasLowestValue(std::map<std::string, int>{{"a", 4}, {"b", 7}}), "a");
        // A limit of 6 leaves only "a" with 5, so the pick is certain whatever the seed.
        EXPECT_EQ(ZUtilExtension::RandomKey(low, 6), "a");
        const std::string any = ZUtilExtension::RandomKey(ties);
        EXPECT_TRUE(ties.count(any));
    }
    // Both keys with the lowest value 1 must have been picked, and "a" with 3 never.
    EXPECT_EQ(lowest, (std::set<std::string>{"b", "c"}));
    EXPECT_EQ(ZUtilExtension::RandomKey(std::map<int, int>{}), 0);
}

TEST(ZUtilExtensionCallbacks, RaiseSkipsAbsentCallbacks) {
    int calls = 0;
    // Calling an empty std::function throws, so Raise has to test it first.
    ZUtilExtension::Raise(std::function<void()>());
    ZUtilExtension::Raise(std::function<void()>([&] { ++calls; }));
    ZUtilExtension::Raise(std::function<void(int)>(), 3);
    ZUtilExtension::Raise(std::function<void(int)>([&](int v) { calls += v; }), 3);
    // One from the plain callback and 3 from the one with an argument; the empty callbacks add
    // nothing.
    EXPECT_EQ(calls, 4);
}

TEST(ZUtilExtensionTexts, Transformations) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A letter is raised at the start and after a sentence mark followed by white space. In
    // "world.again" no space follows the dot, so nothing changes there. A multi-byte letter at the
    // start is left as it is.
    for (const Case& c : {Case{"hello. world.again", "Hello. World.again"}, Case{"a. b! c", "A. B! c"},
                          Case{"x.  \ty", "X.  \tY"}, Case{"\xC3\xA9t\xC3\xA9. ok", "\xC3\xA9t\xC3\xA9. Ok"}})
        EXPECT_EQ(ZUtilExtension::ToSentenceCase(c.in), c.out) << c.in;
    // Each word gets a capital and the rest is lowered, but a word wholly in capitals such as OK
    // is kept. Here a multi-byte first letter does change.
    for (const Case& c :
         {Case{"hello wORLD OK", "Hello World OK"}, Case{"\xC3\xA9LAN vital", "\xC3\x89lan Vital"}, Case{"", ""}})
        EXPECT_EQ(ZUtilExtension::ToCapitalizeEachWord(c.in), c.out) << c.in;
    // Only the first character changes, and a digit or an empty text passes through.
    for (const Case& c : {Case{"Hello World", "hello World"}, Case{"1Abc", "1Abc"}, Case{"abc", "abc"}, Case{"", ""},
                          Case{"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}})
        EXPECT_EQ(ZUtilExtension::ToLowerCaseFirstChar(c.in), c.out) << c.in;
    EXPECT_EQ(ZUtilExtension::RemoveSpecialCharacters("Hello, World!"), "HelloWorld");
    // The comma and the space form one run and give one underscore; the exclamation mark gives the
    // other.
    EXPECT_EQ(ZUtilExtension::RemoveSpecialCharacters("Hello, World!", "_"), "Hello_World_");
    // Dots and underscores are kept, while spaces and hyphens are removed.
    EXPECT_EQ(ZUtilExtension::RemoveSpecialCharacters("a b-c.d_e"), "abc.d_e");
    EXPECT_EQ(ZUtilExtension::RemoveSpecialCharacters("x\xC3\xA9\xC3\xA9y", "-"), "x-y"); // one run, one replacement
}

TEST(ZUtilExtensionVectors, BoundsConversionsAndAncestry) {
    // The second argument is the full size, so the box reaches 1 from its centre on each axis.
    const Engine::Bounds box(Engine::Vector3(0, 0, 0), Engine::Vector3(2, 2, 2));
    EXPECT_TRUE(ZUtilExtension::InsideBounds(Engine::Vector2(1, 1), box)); // on the edge
    EXPECT_FALSE(ZUtilExtension::InsideBounds(Engine::Vector2(1.01f, 0), box));
    EXPECT_EQ(ZUtilExtension::ToVector3(Engine::Vector3Int(1, -2, 3)), Engine::Vector3(1, -2, 3));
    EXPECT_EQ(ZUtilExtension::ToVector3(Engine::Vector2Int(4, 5)), Engine::Vector2(4, 5));

    Engine::GameObject* root = Engine::GameObject::Create("root");
    Engine::GameObject* child = Engine::GameObject::Create("child", root->transform());
    Engine::GameObject* grandchild = Engine::GameObject::Create("grandchild", child->transform());
    // Ancestors at any depth count, not just the direct parent. An object is not its own child,
    // and a null parent gives false.
    EXPECT_TRUE(ZUtilExtension::IsChildOfParent(grandchild->transform(), root->transform()));
    EXPECT_TRUE(ZUtilExtension::IsChildOfParent(grandchild->transform(), child->transform()));
    EXPECT_FALSE(ZUtilExtension::IsChildOfParent(grandchild->transform(), grandchild->transform()));
    EXPECT_FALSE(ZUtilExtension::IsChildOfParent(root->transform(), grandchild->transform()));
    EXPECT_FALSE(ZUtilExtension::IsChildOfParent(root->transform(), nullptr));
    // No fixture cleans up here, so the tree is destroyed by hand through its root.
    Engine::Object::DestroyImmediate(root);
}
