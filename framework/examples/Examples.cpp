/*
 * Keeps the one table of example scenes and answers from it: the lookup by name and the help text
 * both walk the same list, so an entry added there shows up in both.
 */
#include "framework/examples/Examples.h"

#include <algorithm>

#include "framework/examples/data/DataExamples.h"
#include "framework/examples/scenes/SceneExamples.h"
#include "framework/examples/ui/PanelExamples.h"

namespace Zandu::Example {

const std::vector<ExampleEntry>& Examples() {
    // Built on the first call and not changed after, so the entry pointers that `FindExample`
    // hands out stay valid.
    static const std::vector<ExampleEntry> list = {
        {"keyvalue", "key-value save data: typed values in groups, kept across runs", &BuildKeyValueExample},
        {"jobject", "JSON save records with handlers: an inventory that gives ids, achievements",
         [] { return BuildJObjectExample(false); }},
        {"jobject-models", "the same records as models of the second-generation save manager",
         [] { return BuildJObjectExample(true); }},
        {"pools", "object pools, delayed release, the timer demo and a tweened row", &BuildPoolsExample},
        {"addressable", "assets loaded by address and by label, copied and pooled", &BuildAddressableExample},
        {"panels", "the panel stack: replace, keep below, on top, queue, templates, back key, saved controls",
         &BuildPanelsExample},
    };
    return list;
}

const ExampleEntry* FindExample(std::string_view name) {
    for (const ExampleEntry& entry : Examples())
        if (name == entry.name) return &entry;
    return nullptr;
}

std::string ExampleListText(std::size_t indent) {
    std::string text;
    for (const ExampleEntry& entry : Examples()) {
        std::string name = entry.name;
        // Pads to a column of 16, or to two blanks past a longer name: "keyvalue" (8) gets 8
        // blanks, "jobject-models" (14) gets 2, and a name of 15 would take 17.
        name.resize(std::max<std::size_t>(name.size() + 2, 16), ' ');
        text += std::string(indent, ' ') + name + entry.shows + "\n";
    }
    return text;
}

} // namespace Zandu::Example
