/*
 * Feeds the import reader a table of texts in its two shapes: an object whose members are texts,
 * and an array of k/v pairs. A row gives the text, the form asked for, the members expected back,
 * and the reason that must follow the refusal in the log. A new log capture per row stops one
 * row's error from satisfying the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "framework/data/ImportDocument.h"

namespace Zandu::Data::Testing {
namespace {

using Form = ImportDocument::Form;
using Members = ImportDocument::Members;

TEST(ImportDocument, EachFormReadsItsMembersInOrderAndRefusesAnythingElseWithItsReason) {
    struct Case {
        const char* text;
        Form form;
        std::optional<Members> members;
        const char* reason; // logged after the refusal for a refused text
    };
    // The first row puts "b" before "a", so a reader that sorted its members would fail.
    const Case cases[] = {
        {R"({"b":"{\"x\":1}","a":""})", Form::ObjectOfTexts, Members{{"b", R"({"x":1})"}, {"a", ""}}, nullptr},
        {"{}", Form::ObjectOfTexts, Members{}, nullptr},
        {R"([{"k":"a","v":"1"}])", Form::ObjectOfTexts, std::nullopt, "not a JSON object"},
        {R"({"a":"1","b":2})", Form::ObjectOfTexts, std::nullopt, "the member 'b' is not a text"},
        {"", Form::ObjectOfTexts, std::nullopt, ""},
        {R"([{"k":"b","v":"[]"},{"k":"a","v":"x"}])", Form::ListOfPairs, Members{{"b", "[]"}, {"a", "x"}}, nullptr},
        {R"({"a":"1"})", Form::ListOfPairs, std::nullopt, "not a JSON array of pairs"},
        {"not a document", Form::ListOfPairs, std::nullopt, "not a JSON array of pairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::LogCapture log;
        EXPECT_EQ(ImportDocument::Read(c.text, c.form, "Import refused"), c.members);
        // An empty reason is still non-null: it demands a logged refusal but matches only its
        // prefix.
        if (c.reason) EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::string("Import refused: ") + c.reason));
        else EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "Import refused"));
    }
}

} // namespace
} // namespace Zandu::Data::Testing
