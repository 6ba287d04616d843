#pragma once

#include <memory>
#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/render/Sprite.h"
#include "liveops/assets/IconLibrary.h"

namespace LiveOps::Config {

/// A picture named in a settings asset: written as the icon's name, drawn by the `IconLibrary` on first use.
struct Picture {
    /// The icon's name; empty for no picture.
    std::string name;

    Picture() = default;
    /// The picture of the icon `pName`.
    Picture(std::string pName) : name(std::move(pName)) {}

    /// The drawn picture; null for no picture or a name the library cannot draw.
    std::shared_ptr<Engine::Sprite> Sprite() const { return name.empty() ? nullptr : IconLibrary::Get(name); }
    /// Whether a picture is named.
    bool HasName() const { return !name.empty(); }
    /// Pictures are equal when they name the same icon.
    friend bool operator==(const Picture&, const Picture&) = default;
};

} // namespace LiveOps::Config

/// A picture reads and writes as its name text; null reads as no picture.
template <>
struct Engine::JsonValue<LiveOps::Config::Picture> {
    static void Write(Engine::JsonWriter& writer, const LiveOps::Config::Picture& value) { writer.String(value.name); }
    static bool Read(const Engine::Json& node, LiveOps::Config::Picture& value, bool apply, std::string& error) {
        if (!node.is_string()) {
            error = Engine::JsonDetail::TypeError("a picture name", node);
            return false;
        }
        if (apply) value.name = node.get<std::string>();
        return true;
    }
};
