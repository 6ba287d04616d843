// The rich-text tag parser: any text parses, and an escaped user text shows exactly as typed.
#include "engine/text/RichText.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::string_view text = Gulmora::Fuzz::Text(data, size);
    const Engine::ParsedText parsed = Engine::ParseRichText(text);
    // Every element of the text has its own style entry, and each entry must be a valid index into
    // styles.
    FUZZ_CHECK(parsed.styleOf.size() == parsed.text.size());
    for (std::uint16_t style : parsed.styleOf) FUZZ_CHECK(style < parsed.styles.size());
    // The cast keeps the comparison signed, so a negative gradient index passes.
    for (const Engine::RichTextStyle& style : parsed.styles)
        FUZZ_CHECK(style.gradient < static_cast<int>(parsed.gradients.size()));
    for (const auto& [at, sprite] : parsed.sprites)
        FUZZ_CHECK(at >= 0 && static_cast<std::size_t>(at) < parsed.text.size());
    // The result is dropped; this run only exercises the upper-case path.
    Engine::ParseRichText(text, true, {}, Engine::TextCase::UpperCase);
    const Engine::ParsedText plain = Engine::ParseRichText(text, false);
    // Escaping and then parsing must show the same text as parsing with tags turned off.
    const Engine::ParsedText escaped = Engine::ParseRichText(Engine::EscapeRichText(text));
    FUZZ_CHECK(escaped.text == plain.text);
    Engine::ParseTagColor(text);
    return 0;
}
