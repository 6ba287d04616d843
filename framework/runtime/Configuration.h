#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/math/Color.h"
#include "framework/runtime/SerializableDictionary.h"

namespace Zandu {

/// The framework's configuration settings asset "Configuration" (content/settings/Configuration.json): free
/// key-value texts (among them the web services' base addresses and the scrambler's key) and the build
/// environments with their build switches. Also carries the start step that fixes the game's culture.
class Configuration {
public:
    /// Colour of a build switch in the editor, red-green-blue-alpha in [0, 1].
    struct SwitchColor {
        float r = 1.0f; ///< red
        float g = 1.0f; ///< green
        float b = 1.0f; ///< blue
        float a = 1.0f; ///< alpha
        /// The engine colour.
        operator Engine::Color() const { return Engine::Color{r, g, b, a}; }
        GULMORA_RECORD(r, g, b, a)
    };

    /// A named build switch.
    struct Directive {
        std::string name;   ///< the switch name (a build symbol)
        SwitchColor color;  ///< display colour, white by default
        bool enabled = true;///< switch state

        /// An enabled, white, unnamed switch.
        Directive() = default;
        /// A white switch named `pName` in state `pEnable`.
        Directive(std::string pName, bool pEnable) : name(std::move(pName)), enabled(pEnable) {}
        GULMORA_RECORD(name, color, enabled)
    };

    /// A build environment: a name and its switches, names unique within it.
    struct Env {
        std::string name;                  ///< the environment's name
        std::vector<Directive> directives; ///< its switches, in the order they were added

        /// Appends a switch `pName` in state `defaultActive`, unless the name is empty or present.
        void AddDirective(const std::string& pName, bool defaultActive);
        /// Appends each name that is neither empty nor present, switched off; returns this environment.
        Env& AddDirective(std::initializer_list<std::string_view> pNames);
        /// Same, for a list of names.
        Env& AddDirective(const std::vector<std::string>& pNames);
        /// The switch named exactly `pName`, or null (also for an empty name).
        Directive* GetDirective(const std::string& pName);
        GULMORA_RECORD(name, directives)
    };

    /// Free key-value settings.
    SerializableDictionary<std::string, std::string> keyValues;
    /// The build environments; the first is "do_not_remove" once the asset has been edited.
    std::vector<Env> envs;
    /// An environment record edited with the asset; nothing reads it at run time.
    Env curEnv;
    GULMORA_RECORD(keyValues, envs, curEnv)

    /// Name of the environment kept first.
    static constexpr std::string_view FirstEnvName = "do_not_remove";

    /// The asset, loaded on first use (see `Load`) and kept for the run.
    static Configuration& Instance();
    /// Reads content/settings/Configuration.json into the asset; false, with a logged error and an empty asset,
    /// when the file is missing, broken or holds no settings.
    static bool Load();
    /// The asset's free key-value settings.
    static const SerializableDictionary<std::string, std::string>& KeyValues();
    /// The setting `key`, or `fallback` when it is absent.
    static std::string GetValue(const std::string& key, const std::string& fallback = {});
    /// Replaces the loaded asset (tests and tools).
    static void SetInstance(Configuration configuration);
    /// The scrambler's built-in key: the "EncryptionKey" setting decoded from Base64; empty, with a logged
    /// error, when it is missing or not Base64. Installed as the scrambler's key source.
    static std::vector<std::uint8_t> ScramblerKey();

    /// The start step, run once before the first scene loads: loads the asset, then sets the en-US culture
    /// with the short date pattern "dd-MM-yyyy", the long time pattern "HH:mm:ss" and the short time pattern
    /// "HH:mm" on an otherwise invariant date format, for every thread (numbers with a point as decimal
    /// separator).
    static void RunOnGameStart();
    /// Whether the start step has run.
    static bool CultureApplied();

    /// The editor's repair after an edit: puts "do_not_remove" first (moving another first environment to
    /// the second place) and adds the default build switches to it, switched off, keeping present ones.
    void OnValidate();
    /// The default build switches of the first environment, in order.
    static const std::vector<std::string>& DefaultDirectives();
};

}  // namespace Zandu
