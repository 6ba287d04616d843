#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
}

namespace Zandu {

/// Extension operations on arrays, lists, dictionaries, texts, callbacks, vectors and transforms; each takes
/// the value it works on first. Arrays are std::vector (or any range for the queries): an edit never changes
/// its input but builds a new array of the final length into `output` (which may be the input itself).
/// Dictionaries are any map type (std::map, std::unordered_map...), walked in their own enumeration order.
class ZUtilExtension {
public:
    // ---- Array queries (nothing changes) --------------------------------------------------------------------

    /// True when some element equals pObj.
    static bool Contain(std::span<const int32_t> pArray, int32_t pObj) {
        for (int32_t v : pArray)
            if (v == pObj)
                return true;
        return false;
    }
    /// True when some element satisfies match; the scan stops at the first.
    template <class R, class Pred>
    static bool Exists(const R& pArray, Pred&& match) {
        for (const auto& e : pArray)
            if (match(e))
                return true;
        return false;
    }
    /// The first element satisfying match, or the element type's default value.
    template <class R, class Pred>
    static std::ranges::range_value_t<R> Find(const R& pArray, Pred&& match) {
        for (const auto& e : pArray)
            if (match(e))
                return e;
        return std::ranges::range_value_t<R>{};
    }
    /// The last element satisfying match, or the default value.
    template <class R, class Pred>
    static std::ranges::range_value_t<R> FindLast(const R& pArray, Pred&& match) {
        for (auto it = std::ranges::rbegin(pArray); it != std::ranges::rend(pArray); ++it)
            if (match(*it))
                return *it;
        return std::ranges::range_value_t<R>{};
    }
    /// Every element satisfying match, in order (indexes collected first, the result allocated once); empty
    /// when none does.
    template <class R, class Pred>
    static std::vector<std::ranges::range_value_t<R>> FindAll(const R& pArray, Pred&& match) {
        std::vector<std::size_t> indexes;
        std::size_t i = 0;
        for (const auto& e : pArray) {
            if (match(e))
                indexes.push_back(i);
            ++i;
        }
        std::vector<std::ranges::range_value_t<R>> result;
        result.reserve(indexes.size());
        const auto begin = std::ranges::begin(pArray);
        for (std::size_t index : indexes)
            result.push_back(*std::next(begin, static_cast<std::ptrdiff_t>(index)));
        return result;
    }
    /// Index of the first element satisfying match, or -1.
    template <class R, class Pred>
    static int32_t FindIndex(const R& pArray, Pred&& match) {
        int32_t i = 0;
        for (const auto& e : pArray) {
            if (match(e))
                return i;
            ++i;
        }
        return -1;
    }
    /// Index of the first element equal to pObj, or -1.
    template <class R, class T>
    static int32_t IndexOf(const R& pArray, const T& pObj) {
        return FindIndex(pArray, [&](const auto& e) { return e == pObj; });
    }
    /// How many elements satisfy match.
    template <class R, class Pred>
    static int32_t Count(const R& pArray, Pred&& match) {
        int32_t n = 0;
        for (const auto& e : pArray)
            if (match(e))
                ++n;
        return n;
    }
    /// The elements as a new list, in order.
    template <class R>
    static std::vector<std::ranges::range_value_t<R>> ToList(const R& pArray) {
        return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(pArray), std::ranges::end(pArray));
    }

    // ---- Array edits (a new array into output) --------------------------------------------------------------

    /// The elements of pArray, then pObj.
    template <class T>
    static void Add(const std::vector<T>& pArray, const T& pObj, std::vector<T>& output) {
        std::vector<T> result;
        result.reserve(pArray.size() + 1);
        result.insert(result.end(), pArray.begin(), pArray.end());
        result.push_back(pObj);
        output = std::move(result);
    }
    /// The elements of pArray1, then those of pArray2.
    template <class T>
    static void AddRange(const std::vector<T>& pArray1, const std::vector<T>& pArray2, std::vector<T>& output) {
        std::vector<T> result;
        result.reserve(pArray1.size() + pArray2.size());
        result.insert(result.end(), pArray1.begin(), pArray1.end());
        result.insert(result.end(), pArray2.begin(), pArray2.end());
        output = std::move(result);
    }
    /// Every element not equal to pObj (all equal ones go), in order.
    template <class T>
    static void Remove(const std::vector<T>& pArray, const T& pObj, std::vector<T>& output) {
        RemoveAll(
            pArray, [&](const T& e) { return e == pObj; }, output);
    }
    /// Every element that does not satisfy match, in order (match runs twice per element: count, then copy).
    template <class T, class Pred>
    static void RemoveAll(const std::vector<T>& pArray, Pred&& match, std::vector<T>& output) {
        std::size_t kept = 0;
        for (const T& e : pArray)
            if (!match(e))
                ++kept;
        std::vector<T> result;
        result.reserve(kept);
        for (const T& e : pArray)
            if (!match(e))
                result.push_back(e);
        output = std::move(result);
    }
    /// Every element except the one at pIndex; an index outside the array gives an unchanged copy.
    template <class T>
    static void RemoveAt(const std::vector<T>& pArray, int32_t pIndex, std::vector<T>& output) {
        std::vector<T> result;
        const bool inRange = pIndex >= 0 && static_cast<std::size_t>(pIndex) < pArray.size();
        result.reserve(inRange ? pArray.size() - 1 : pArray.size());
        for (std::size_t i = 0; i < pArray.size(); ++i)
            if (!inRange || i != static_cast<std::size_t>(pIndex))
                result.push_back(pArray[i]);
        output = std::move(result);
    }

    // ---- Lists (changed in place) ---------------------------------------------------------------------------

    /// Removes every absent reference (a null pointer, or a Ref that was never set) and returns pList. A Ref
    /// to a destroyed object is not absent and stays.
    template <class T>
    static std::vector<T>& RemoveNull(std::vector<T>& pList) {
        std::erase_if(pList, [](const T& e) {
            if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
                return e == nullptr;
            else
                return e.slot() == 0;
        });
        return pList;
    }
    /// Keeps only the last occurrence of each value: a, b, a, c, b becomes a, c, b.
    template <class T>
    static void RemoveDuplicated(std::vector<T>& list) {
        std::unordered_set<T> seen;
        std::vector<T> duplicates;
        for (const T& e : list)
            if (!seen.insert(e).second)
                duplicates.push_back(e);
        for (const T& d : duplicates) {
            auto it = std::find(list.begin(), list.end(), d);
            if (it != list.end())
                list.erase(it);
        }
    }
    /// Keeps only the first pair of each key `k`, in order.
    template <class Pair>
    static void RemoveDuplicatedKey(std::vector<Pair>& list) {
        KeepFirstBy(
            list, [](const Pair& p) -> const auto& { return p.k; });
    }
    /// Keeps only the first pair of each value `v`, in order.
    template <class Pair>
    static void RemoveDuplicatedValue(std::vector<Pair>& list) {
        KeepFirstBy(
            list, [](const Pair& p) -> const auto& { return p.v; });
    }
    /// Exchanges two entries; nothing when the indexes are equal, negative or not below the count.
    template <class T>
    static void Swap(std::vector<T>& list, int32_t index1, int32_t index2) {
        const auto n = static_cast<int64_t>(list.size());
        if (index1 == index2 || index1 < 0 || index2 < 0 || index1 >= n || index2 >= n)
            return;
        std::swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
    }
    /// Orders the points by ascending distance to pPosition (an exchange sort: equal distances may swap).
    static void SortByDistanceToPosition(std::vector<Engine::Vector3>& pPositions, Engine::Vector3 pPosition);
    /// True when some pair of the keyed list has the key pKey.
    template <class T>
    static bool ContainsKey(const std::vector<std::pair<int32_t, T>>& pList, int32_t pKey) {
        for (const auto& p : pList)
            if (p.first == pKey)
                return true;
        return false;
    }
    /// Removes the last pair whose key is pKey, and only that one.
    template <class T>
    static void Remove(std::vector<std::pair<int32_t, T>>& pList, int32_t pKey) {
        for (std::size_t i = pList.size(); i-- > 0;) {
            if (pList[i].first == pKey) {
                pList.erase(pList.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // ---- Dictionaries ---------------------------------------------------------------------------------------

    /// Adds each entry of pDict to pSource: summed where the key exists, inserted otherwise.
    template <class Map>
    static void Add(Map& pSource, const Map& pDict) {
        for (const auto& [key, value] : pDict) {
            auto it = pSource.find(key);
            if (it != pSource.end())
                it->second = static_cast<int32_t>(static_cast<uint32_t>(it->second) + static_cast<uint32_t>(value));
            else
                pSource.emplace(key, value);
        }
    }
    /// Subtracts pDict's amounts from the keys pSource has (others are skipped) and removes every key that
    /// reached 0 or less.
    template <class Map>
    static void MinusAndRemove(Map& pSource, const Map& pDict) {
        std::vector<typename Map::key_type> emptied;
        for (const auto& [key, amount] : pDict) {
            auto it = pSource.find(key);
            if (it == pSource.end())
                continue;
            it->second = static_cast<int32_t>(static_cast<uint32_t>(it->second) - static_cast<uint32_t>(amount));
            if (it->second <= 0)
                emptied.push_back(key);
        }
        for (const auto& key : emptied)
            pSource.erase(key);
    }
    /// Replaces the value of pKey, or inserts the pair.
    template <class Map, class K, class V>
    static void AddOrSet(Map& pSource, const K& pKey, const V& pVal) {
        pSource.insert_or_assign(pKey, pVal);
    }
    /// Removes each key of pKeys that pSource has.
    template <class Map>
    static void Remove(Map& pSource, const std::vector<typename Map::key_type>& pKeys) {
        for (const auto& key : pKeys)
            pSource.erase(key);
    }
    /// One new pair per entry, in enumeration order.
    template <class Map>
    static std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>>
    ToKeyValuePairs(const Map& pSource) {
        return {pSource.begin(), pSource.end()};
    }
    /// A key picked with the shared generator, every key alike (one integer draw); the default key, with no
    /// draw, for an empty dictionary.
    template <class Map>
    static typename Map::key_type RandomKey(const Map& pSource) {
        std::vector<typename Map::key_type> keys;
        keys.reserve(pSource.size());
        for (const auto& entry : pSource)
            keys.push_back(entry.first);
        return Pick(keys);
    }
    /// A key picked among those whose value is strictly below pMinVal; the default key when none is.
    template <class Map>
    static typename Map::key_type RandomKey(const Map& pSource, const typename Map::mapped_type& pMinVal) {
        std::vector<typename Map::key_type> keys;
        for (const auto& [key, value] : pSource)
            if (value < pMinVal)
                keys.push_back(key);
        return Pick(keys);
    }
    /// A key picked among those holding the smallest value; the default key for an empty dictionary.
    template <class Map>
    static typename Map::key_type RandomKeyHasLowestValue(const Map& pSource) {
        if (pSource.empty())
            return typename Map::key_type{};
        auto lowest = pSource.begin()->second;
        for (const auto& entry : pSource)
            if (entry.second < lowest)
                lowest = entry.second;
        std::vector<typename Map::key_type> keys;
        for (const auto& [key, value] : pSource)
            if (!(value < lowest) && !(lowest < value))
                keys.push_back(key);
        return Pick(keys);
    }

    // ---- Callbacks ------------------------------------------------------------------------------------------

    /// Invokes pAction when it is set.
    static void Raise(const std::function<void()>& pAction) {
        if (pAction)
            pAction();
    }
    /// Invokes pAction with pParam when it is set.
    template <class T>
    static void Raise(const std::function<void(T)>& pAction, T pParam) {
        if (pAction)
            pAction(std::move(pParam));
    }

    // ---- Texts ----------------------------------------------------------------------------------------------

    /// Capitalises a lower-case a-z at the start of the text and after a full stop followed by white space.
    static std::string ToSentenceCase(std::string_view pString);
    /// Title casing: each word's first letter upper case and its other letters lower case; a word written
    /// wholly in capitals stays as it is.
    static std::string ToCapitalizeEachWord(std::string_view pString);
    /// The text with its first character lower-cased (culture-independent), unless it already is lower case.
    static std::string ToLowerCaseFirstChar(std::string_view pString);
    /// Every run of characters other than A-Z, a-z, 0-9, "_" and "." replaced by `replace`, once per run.
    static std::string RemoveSpecialCharacters(std::string_view str, std::string_view replace = "");

    // ---- Vectors, boxes and transforms ----------------------------------------------------------------------

    /// True when the point lies within the box's x and y extents, faces included; z plays no part.
    static bool InsideBounds(Engine::Vector2 pPosition, const Engine::Bounds& pBounds);
    /// The integer vector as floats.
    static Engine::Vector3 ToVector3(Engine::Vector3Int pVal);
    /// The integer 2-vector as a float 2-vector (the name is kept for both overloads).
    static Engine::Vector2 ToVector3(Engine::Vector2Int pVal);
    /// True when pParent is a proper ancestor of pItem (an item is not its own child; null gives false).
    static bool IsChildOfParent(const Engine::Transform* pItem, const Engine::Transform* pParent);

private:
    template <class K>
    static K Pick(const std::vector<K>& pKeys) {
        if (pKeys.empty())
            return K{};
        return pKeys[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(pKeys.size())))];
    }

    template <class Pair, class KeyOf>
    static void KeepFirstBy(std::vector<Pair>& pList, KeyOf&& keyOf) {
        using Key = std::remove_cvref_t<decltype(keyOf(pList.front()))>;
        std::unordered_set<Key> seen;
        std::vector<Pair> kept;
        kept.reserve(pList.size());
        for (Pair& p : pList)
            if (seen.insert(keyOf(p)).second)
                kept.push_back(std::move(p));
        pList = std::move(kept);
    }
};

} // namespace Zandu
