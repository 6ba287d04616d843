#pragma once

#include "framework/utilities/Debug.h"
#include "framework/utilities/StableHash.h"

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {
enum class SystemLanguage;
}

namespace Engine {
class GameObject;
class Image;
class Material;
class Transform;
} // namespace Engine

namespace Zandu {
class IEncryption;
}

namespace Zandu {

/// The framework's static toolbox: stable hash, version numbers, display names for generated opponents and a
/// set of independent text, point and resource helpers.
class ZUtil {
public:
    // ---- Stable hash and version numbers -------------------------------------------------------------------

    /// Stable 32-bit hash of a UTF-8 text over its UTF-16 code units; the same on every run (see StableHash).
    static constexpr int32_t GetStableHashCode(std::string_view str) noexcept { return StableHash::Of(str); }
    /// Stable 32-bit hash of UTF-16 code units.
    static constexpr int32_t GetStableHashCode(std::u16string_view str) noexcept { return StableHash::Of(str); }

    /// Dotted version text as one ordering integer, each field worth 100 times the one to its right
    /// ("1.2.3" gives 10203). One trailing non-digit is dropped. Throws std::invalid_argument for an empty
    /// text, a field that is not a decimal number, or more than five fields.
    static int32_t GetVersionInt(std::string_view version);
    /// Compares the first n fields of two dotted versions (n = the shorter field count), each field weighted by
    /// 10^maxSubVersionLength: negative when curVersion is older than newVersion, 0 when equal, positive when
    /// newer. Throws std::invalid_argument like GetVersionInt.
    static int32_t CompareVersion(std::string_view curVersion, std::string_view newVersion,
                                  int32_t maxSubVersionLength = 2);
    /// Version code of the installed Android package; 0 on every other platform or on any failure.
    static int32_t GetVersionCode();

    // ---- Display names for generated opponents (draws from the shared Engine::Random) --------------------

    /// A player-like name for a two-letter country code (absent or empty allowed). Draws one float (below 0.11
    /// takes the Latin generator whatever the country), then the generator's own draws.
    static std::string GenerateDisplayName(std::string_view countryCode);
    /// "English" for an empty code; otherwise the character set of the upper-cased code: "English",
    /// "Cyrillic", "Chinese", "Japanese", "Korean", "Arabic", "Vietnamese", "Thai", or "Latin" for any other code.
    static std::string_view GetCharacterSet(std::string_view countryCode);
    /// One of the 39 opponent countries (one integer draw).
    static std::string_view GetRandomCountryCode();
    /// Country code of a system language given by its name ("Afrikaans", "ChineseTraditional"...); "US" for
    /// English, Hungarian and every language without an entry. Draws nothing.
    static std::string_view GetCountryCode(std::string_view language);
    /// Country code of the device's system language.
    static std::string_view GetCountryCode(Engine::SystemLanguage language);
    /// Latin-style name, spaced scheme (two integer draws, then two floats when both parts are long).
    static std::string GenerateLatinDisplayName();
    /// English-style name, spaced scheme.
    static std::string GenerateEnglishDisplayName();
    /// Vietnamese name without diacritics, spaced scheme.
    static std::string GenerateVietnameseDisplayName();
    /// Cyrillic name, parts joined directly (two integer draws).
    static std::string GenerateCyrillicDisplayName();
    /// Chinese name of four characters, parts joined directly.
    static std::string GenerateChineseDisplayName();
    /// Japanese name, parts joined directly.
    static std::string GenerateJapaneseDisplayName();
    /// Korean name of three characters, parts joined directly.
    static std::string GenerateKoreanDisplayName();
    /// Arabic name, parts joined directly.
    static std::string GenerateArabicDisplayName();
    /// Thai name, parts joined directly.
    static std::string GenerateThailandDisplayName();

    // ---- Text helpers (lengths count UTF-16 code units) ------------------------------------------------------

    /// The first number in pStr (sign, digits, decimal point, exponent) into pNumberPart, and pStr with every
    /// occurrence of that number removed into pStringPart; without a number, "" and pStr unchanged.
    static void SeparateStringAndNum(std::string_view pStr, std::string& pNumberPart, std::string& pStringPart);
    /// "PlayerHP" as "player_h_p": lower case, "_" before each upper-case letter, "-" or space that does not
    /// follow a space or "-", then every "__" collapsed once; "" for an empty input.
    static std::string ToLowerUnderscore(std::string_view input);
    /// The non-empty texts of strs joined with separator.
    static std::string JoinString(std::string_view separator, std::span<const std::string> strs);
    /// Reverses the builder's characters in place, by code points (invalid UTF-8 reads as U+FFFD).
    static void Reverse(std::string& sb);
    /// The first `length` space-separated words, joined by one space.
    static std::string GetFirstWords(std::string_view text, int32_t length);
    /// The text up to (not including) the first line feed or carriage return.
    static std::string GetFirstLine(std::string_view text);
    /// The text up to and including the first ".", "?", "!", line feed or carriage return.
    static std::string GetFirstSentence(std::string_view text);
    /// pLength random letters a-z from the framework's own generator (never the shared one).
    static std::string GetRandomString(int32_t pLength);
    /// "{ (k1, v1), (k2, v2), }" in the dictionary's order; an absent value gives an empty text.
    template <class Map>
    static std::string DictToString(const Map& d);

    // ---- Diagnostics ---------------------------------------------------------------------------------------

    /// Returns freed heap memory to the system.
    static void CollectGC();
    /// A report of the heap: reserved, allocated, reserved but free, in use, and heap size, each in whole
    /// mebibytes ("12mb"), one per line after a leading line feed, lines 2 to 5 starting " - ". Written to the
    /// engine log directly (whatever the framework logger's switch) when printLog.
    static std::string LogMemoryUsages(bool printLog = true);
    /// Logs the screen size, the safe area and the offsets of the safe area's top and bottom.
    static void LogScreenSafeArea();
    /// The hardware address ("0011AABBCCDD") of the first network interface that is up; absent when none is.
    static std::optional<std::string> GetMacAddress();

    // ---- Meshes and images ---------------------------------------------------------------------------------

    /// Merges the meshes of pMeshObjects (each placed by its world matrix) into one mesh on combinedMesh, made
    /// with a mesh renderer and filter when it is null, and gives it pMat. Each source object is deactivated,
    /// and destroyed at once with pDestroyOriginal. An object without a mesh filter is skipped with an error.
    static void CombineMeshes(const std::vector<Engine::Transform*>& pMeshObjects,
                              std::shared_ptr<Engine::Material> pMat, Engine::GameObject*& combinedMesh,
                              bool pDestroyOriginal);
    /// The by-width correction on every UI image in each object and its children.
    static void PerfectRatioImagesByWidth(const std::vector<Engine::GameObject*>& gameObjects);
    /// A sliced image narrower than its sprite gets the pixels-per-unit multiplier native width / width (else 1).
    static void PerfectRatioImagesByWidth(Engine::Image* image);
    /// The by-height correction on every UI image in each object and its children.
    static void PerfectRatioImagesByHeight(const std::vector<Engine::GameObject*>& gameObjects);
    /// A sliced image shorter than its sprite gets the multiplier native height / height (else 1).
    static void PerfectRatioImageByHeight(Engine::Image* image);

    // ---- Points --------------------------------------------------------------------------------------------

    /// Samples the Bezier curve of all the points: points x round(max(smoothness, 1)) samples (halves to even),
    /// from the first point to the last. Throws std::invalid_argument for no points.
    static std::vector<Engine::Vector3> MakeSmoothCurve(std::span<const Engine::Vector3> arrayToCurve,
                                                        float smoothness);
    /// `count` points in the disc of radius `radius` (shared generator): each tries up to safeLoops + 1 candidates
    /// to keep minDistance from those accepted; the missing ones are filled with unchecked points.
    static std::vector<Engine::Vector2> GenerateRandomPositions(int32_t count, float radius, float minDistance,
                                                                int32_t safeLoops = 100);

    // ---- Resources -----------------------------------------------------------------------------------------

    /// The built-in text resource at pPath; "" with a logged error when there is none.
    static std::string LoadResourceTextAsset(const std::string& pPath);
    /// The same, passed through pEncryption's Decrypt when it is given.
    static std::string LoadTextFile(const std::string& pPath, IEncryption* pEncryption);
    /// The same, unscrambled with the framework's shared scrambler when pEncrypt.
    static std::string LoadTextFile(const std::string& pPath, bool pEncrypt = false);

    // ---- Copy ----------------------------------------------------------------------------------------------

    /// A deep copy of a record, through the record serialiser (shares nothing with source).
    template <class T>
    requires(!std::is_pointer_v<T>) static T Clone(const T& source);
    /// A deep copy, or null for a null source.
    template <class T>
    static std::unique_ptr<T> Clone(const T* source);
};

template <class Map>
std::string ZUtil::DictToString(const Map& d) {
    std::string text = "{ ";
    for (const auto& [key, value] : d) {
        text += "(";
        Debug::AppendText(text, key);
        text += ", ";
        Debug::AppendText(text, value);
        text += "), ";
    }
    text += "}";
    return text;
}

template <class T>
requires(!std::is_pointer_v<T>) T ZUtil::Clone(const T& source) {
    static_assert(Engine::JsonRecord<T>, "The type must be serializable.");
    T copy{};
    Engine::JsonUtility::FromJsonOverwrite(Engine::JsonUtility::ToJson(source), copy);
    return copy;
}

template <class T>
std::unique_ptr<T> ZUtil::Clone(const T* source) {
    static_assert(Engine::JsonRecord<T>, "The type must be serializable.");
    if (source == nullptr)
        return nullptr;
    return std::make_unique<T>(Clone(*source));
}

} // namespace Zandu
