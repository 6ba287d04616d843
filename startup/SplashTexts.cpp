/*
 * Picks one language's splash texts from the settings asset and fills their gaps in layers: the
 * requested row first, then the English row, then the built-in texts. With no asset, the built-in
 * English comes back under the requested code.
 */
#include "startup/SplashTexts.h"

namespace LiveOps {

namespace {

/// The texts the splash shows when the asset is missing.
SplashLanguageTexts BuiltIn() {
    return {"en", "Version: {0}", "Checking connection", "Initializing Game Services", "Loading Player Data",
            "Checking for Update", "Finished"};
}

void FillFrom(SplashLanguageTexts& texts, const SplashLanguageTexts& fallback) {
    auto fill = [](std::string& text, const std::string& other) {
        if (text.empty()) text = other;
    };
    fill(texts.version, fallback.version);
    fill(texts.waitForOnline, fallback.waitForOnline);
    fill(texts.initServices, fallback.initServices);
    fill(texts.initPlayerData, fallback.initPlayerData);
    fill(texts.checkNewVersion, fallback.checkNewVersion);
    fill(texts.finished, fallback.finished);
}

} // namespace

SplashLanguageTexts SplashTexts::For(const std::string& language) {
    const SplashTexts* asset = Engine::SettingsAssets::Get<SplashTexts>(kAssetName);
    SplashLanguageTexts english = BuiltIn();
    SplashLanguageTexts chosen;
    if (asset) {
        for (const SplashLanguageTexts& row : asset->texts) {
            if (row.language == "en") {
                // Filled from the English gathered so far, so a second "en" row keeps the first
                // one's text wherever its own is empty.
                SplashLanguageTexts shipped = row;
                FillFrom(shipped, english);
                english = shipped;
            }
            if (row.language == language) chosen = row;
        }
    }
    chosen.language = language;
    // Waits for the loop's end because the "en" row may stand after the requested one.
    FillFrom(chosen, english);
    return chosen;
}

} // namespace LiveOps
