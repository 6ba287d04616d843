#pragma once

// Editor annotations. They are inert markers: a class may carry them (for instance as static constexpr
// members named after the field or method they describe) so that editor tooling can read them, and they
// carry only their parameters. Nothing at run time acts on them.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Zandu::Inspector {

/// Base of the field annotations.
struct FieldAttribute {};

/// A reference field the editor fills in by itself; Path narrows where it looks.
struct AutoFillAttribute : FieldAttribute {
    /// Where the editor looks for the reference (empty: anywhere).
    std::string Path;
    /// An annotation with the given path.
    explicit AutoFillAttribute(std::string pPath = {}) : Path(std::move(pPath)) {}
};

/// A field shown with a comment label: `comment`, followed by " [?]" when a tooltip is given.
struct CommentAttribute : FieldAttribute {
    /// The comment text.
    std::string comment;
    /// The tooltip; empty for none.
    std::string tooltip;
    /// The label the editor shows.
    std::string label;
    /// An annotation with a comment and an optional tooltip.
    explicit CommentAttribute(std::string pComment, std::string pTooltip = {})
        : comment(std::move(pComment)), tooltip(std::move(pTooltip)),
          label(tooltip.empty() ? comment : comment + " [?]") {}
};

/// A field holding a settings asset that the editor can create in place.
struct CreateScriptableObjectAttribute : FieldAttribute {};

/// An integer field shown as a choice among an enumeration's members, given directly (For<E>) or by the name
/// of a method of the owning object that returns it.
struct DisplayEnumAttribute : FieldAttribute {
    /// The enumeration, when given directly.
    std::optional<std::type_index> EnumType;
    /// The name of the method that answers the enumeration, when given that way.
    std::string MethodName;
    /// An annotation naming the method that answers the enumeration.
    explicit DisplayEnumAttribute(std::string pMethodName) : MethodName(std::move(pMethodName)) {}
    /// An annotation for the enumeration E; any other type is refused at compile time.
    template <class E>
    static DisplayEnumAttribute For() {
        static_assert(std::is_enum_v<E>, "EnumType must be an enum type.");
        DisplayEnumAttribute attribute{std::string()};
        attribute.EnumType = std::type_index(typeid(E));
        return attribute;
    }
};

/// A settings-asset field whose contents the editor shows inline.
struct ExposeScriptableObjectAttribute : FieldAttribute {};

/// A text field holding a folder path.
struct FolderPathAttribute : FieldAttribute {};

/// A field drawn highlighted.
struct HighlightAttribute : FieldAttribute {};

/// A field shown but not editable.
struct ReadOnlyAttribute : FieldAttribute {};

/// A separating line before the field, with an optional title.
struct SeparatorAttribute : FieldAttribute {
    /// The title; empty for a bare line.
    std::string title;
    /// A separator with an optional title.
    explicit SeparatorAttribute(std::string pTitle = {}) : title(std::move(pTitle)) {}
};

/// An integer field holding one engine layer.
struct SingleLayerAttribute : FieldAttribute {};

/// A sprite field drawn as a preview box.
struct SpriteBoxAttribute : FieldAttribute {
    /// Box width, in editor pixels.
    float width = 36.0f;
    /// Box height, in editor pixels.
    float height = 36.0f;
    /// A box of the given size.
    explicit SpriteBoxAttribute(float pWidth = 36.0f, float pHeight = 36.0f) : width(pWidth), height(pHeight) {}
};

/// A field that chooses among the materials of a text font.
struct TMPFontMaterialsAttribute : FieldAttribute {};

/// A text field holding an engine tag.
struct TagSelectorAttribute : FieldAttribute {
    /// Whether the editor's plain tag field is used instead of the framework's.
    bool UseDefaultTagFieldDrawer = false;
};

} // namespace Zandu::Inspector

namespace Zandu {

/// A method shown in the editor as a button that runs it.
struct InspectorButtonAttribute {};

} // namespace Zandu
