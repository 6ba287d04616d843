#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace LiveOps {

/// The game's languages and the player's choice: stores it under the preference "CurrentLanguage" and
/// loads both text tables (`LocalizationNotif`, then `LocalizationCommon`).
class LocalizationsManager {
public:
    /// The 14 language codes, always in this order ("jp" is Japanese).
    static const std::vector<std::string>& languages();
    /// "en".
    static constexpr const char* DefaultLanguage = "en";
    /// Called after both tables were (re)loaded by the manager.
    static Engine::Event<>& OnLanguageChanged();

    /// The stored choice, or "en" when none is stored.
    static std::string CurrentLanguage();
    /// Stores `value` and reloads both tables, when it differs from the current one and is listed.
    static void SetCurrentLanguage(const std::string& value);
    /// Stores `pLang` when it is listed, then loads both tables and calls `OnLanguageChanged`.
    static void Init(const std::string& pLang);
    /// The frame-stepped form of `Init`. At start-up it is run with `GetSystemLanguage()`, so a stored choice
    /// is kept and a first start follows the device.
    static Engine::IEnumerator InitAsync(std::string pLang);
    /// Sets the resource folder of both tables.
    static void SetFolder(const std::string& pFolder);
    /// Switches both tables between the built-in resources (false) and the asset loader (true).
    static void UseAddressable(bool pValue);
    /// The stored choice when there is one; else the device's language when the game speaks it as a device
    /// language (ar, fr, de, id, it, jp, pt, ru, es, th); else "en".
    static std::string GetSystemLanguage();
    /// Whether `code` is one of the 14 codes.
    static bool IsLanguage(const std::string& code);
};

} // namespace LiveOps
