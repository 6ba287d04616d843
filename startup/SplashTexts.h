#pragma once

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace LiveOps {

/// The splash screen's texts in one language.
struct SplashLanguageTexts {
    std::string language;        ///< language code ("en", "jp", ...)
    std::string version;         ///< the version line; {0} takes "<version name>.<version code>"
    std::string waitForOnline;   ///< while the texts load and the connection is checked
    std::string initServices;    ///< while the platform services start
    std::string initPlayerData;  ///< while the save data loads
    std::string checkNewVersion; ///< while the update check and the remote values run
    std::string finished;        ///< once start-up is done
    GULMORA_RECORD(language, version, waitForOnline, initServices, initPlayerData, checkNewVersion, finished)
};

/// The settings asset "SplashTexts": the splash screen's texts in every language the game speaks.
/// A language without a row, or a row with an empty text, falls back to English.
struct SplashTexts : Engine::ScriptableObject {
    /// Asset name.
    static constexpr const char* kAssetName = "SplashTexts";
    /// One row per language.
    std::vector<SplashLanguageTexts> texts;
    GULMORA_RECORD(texts)

    /// The texts of `language`, each empty one filled from English (and English from the built-in texts).
    static SplashLanguageTexts For(const std::string& language);
};

} // namespace LiveOps
