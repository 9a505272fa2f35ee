/*
 * Tests the bounded JSON and CBOR readers, using nlohmann's own parser as the reference. Input
 * within the limits must give the same value as the library, and malformed input must raise the
 * library's parse_error. Exceeding the nesting or size limit raises JsonError instead.
 * ReadJsonFile reports such failures as a FileError that carries the path.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/JsonParse.h"
#include "support/PlayerFixture.h"

namespace {

// Wraps inner in depth arrays or one-member objects: depth 2 with braces and inner 1 gives
// {"k":{"k":1}}.
std::string Nested(int depth, char open, char close, const std::string& inner) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open == '{' ? "{\"k\":" : std::string(1, open);
    out += inner;
    out += std::string(static_cast<std::size_t>(depth), close);
    return out;
}

TEST(JsonParse, ReadsWhatNlohmannReads) {
    const char* texts[] = {
        R"({"a": [1, -2, 3.5, "x", true, null, {"b": {}}], "c": [], "a2": 18446744073709551615})",
        R"({"dup": 1, "dup": 2})",
        R"("just a string")",
        "[[[[[]]]]]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Plain json sorts its keys and ordered_json keeps them as read, so both instantiations
        // are compared with their own reference.
        EXPECT_EQ(engine::ParseJson(text), nlohmann::json::parse(text));
        EXPECT_EQ(engine::ParseJson<nlohmann::ordered_json>(text), nlohmann::ordered_json::parse(text));
        auto cbor = nlohmann::ordered_json::to_cbor(nlohmann::ordered_json::parse(text));
        EXPECT_EQ(engine::ParseCbor(cbor), nlohmann::ordered_json::parse(text));
    }
}

// The limit is the same for arrays, objects and both encodings: 64 levels pass and 65 do not. The
// number in the middle adds no level. The very deep cases must end in the same exception and not
// exhaust the stack.
TEST(JsonParse, NestingIsBoundedInTextAndCbor) {
    struct Case {
        int depth;
        char open, close;
        bool refused;
    };
    const Case cases[] = {
        {64, '[', ']', false}, {65, '[', ']', true},      {64, '{', '}', false},
        {65, '{', '}', true},  {10000, '[', ']', true},   {100000, '{', '}', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + c.open);
        std::string text = Nested(c.depth, c.open, c.close, "1");
        std::vector<std::uint8_t> cbor;
        for (int i = 0; i < c.depth; ++i) {
            if (c.open == '[') {
                // Builds the same nesting by hand in CBOR: 0x81 starts an array of one item, 0xA1
                // a map of one pair, and 0x61 a one-letter key. The lengths stand in front, so no
                // closing bytes follow.
                cbor.push_back(0x81);
            } else {
                cbor.insert(cbor.end(), {0xA1, 0x61, 'k'});
            }
        }
        cbor.push_back(0x01);
        if (c.refused) {
            EXPECT_THROW(engine::ParseJson(text), engine::JsonError);
            EXPECT_THROW(engine::ParseCbor(cbor), engine::JsonError);
        } else {
            EXPECT_EQ(engine::ParseJson(text), nlohmann::json::parse(text));
            EXPECT_EQ(engine::ParseCbor(cbor), nlohmann::ordered_json::from_cbor(cbor));
        }
    }
    try {
        engine::ParseJson(Nested(65, '[', ']', "1"));
    } catch (const engine::JsonError& e) {
        EXPECT_STREQ(e.what(), "Cannot read JSON: nesting deeper than 64 levels");
    }
}

// The bounds must not replace the library's errors: input that is merely malformed still throws
// parse_error, so callers can tell the two apart.
TEST(JsonParse, BadInputStillThrowsTheReadersOwnErrors) {
    for (const char* text : {"", "{", "[1,]", "1 2", "{\"a\" 1}", "\"\\uZZZZ\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine::ParseJson(text), nlohmann::json::parse_error);
    }
    const std::vector<std::uint8_t> truncated{0x82, 0x01};  // an array of two with one item
    EXPECT_THROW(engine::ParseCbor(truncated), nlohmann::json::parse_error);
    // The first byte is already a complete value, so the second is left over and must be refused,
    // as "1 2" is in text.
    const std::vector<std::uint8_t> trailing{0x01, 0x02};
    EXPECT_THROW(engine::ParseCbor(trailing), nlohmann::json::parse_error);
}

// Text and CBOR past the size bound are refused before they are parsed.
TEST(JsonParse, SizeIsBounded) {
    // The two quotes take the missing two bytes, so this text is exactly as long as the limit
    // allows.
    std::string text = "\"" + std::string(engine::kMaxJsonBytes - 2, 'a') + "\"";
    EXPECT_EQ(engine::ParseJson(text).get_ref<const std::string&>().size(), engine::kMaxJsonBytes - 2);
    // A trailing space is valid JSON, so the size alone can be the reason for the refusal.
    text += ' ';
    EXPECT_THROW(engine::ParseJson(text), engine::JsonError);
    // Parsed normally, this would fail with parse_error for its trailing bytes; JsonError shows
    // that the size is checked first.
    std::vector<std::uint8_t> cbor(engine::kMaxJsonBytes + 1, 0x01);
    EXPECT_THROW(engine::ParseCbor(cbor), engine::JsonError);
}

// A file that cannot be read as JSON, for whatever reason, fails with its
// own path in the message; a file past the size bound is not read.
TEST(JsonParse, FileErrorsNameTheFile) {
    qmtest::TempDir dir;
    struct Case {
        const char* name;
        std::string content;  // none: no file
        const char* problem;
    };
    // The rows fail at different steps: opening the file, its nesting, its size and its syntax.
    // They must still arrive as one exception type.
    const Case cases[] = {
        {"missing.json", {}, "No such file"},
        {"deep.json", std::string(100000, '[') + std::string(100000, ']'), "nesting deeper than 64 levels"},
        {"big.json", std::string(engine::kMaxJsonBytes + 1, ' '), "larger than"},
        {"broken.json", "{\"a\": ", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.Path() / c.name;
        // The temporary stream closes at the end of the statement, so the content is on file
        // before it is read.
        if (!c.content.empty()) std::ofstream(path, std::ios::binary) << c.content;
        try {
            engine::ReadJsonFile(path);
            ADD_FAILURE() << "read";
        } catch (const engine::FileError& e) {
            // FileError is the sole type caught here, so a JsonError or parse_error that escaped
            // unconverted would fail the test.
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_EQ(e.Path(), path);
        }
    }
    std::ofstream(dir.Path() / "good.json") << R"({"a": [1, 2]})";
    EXPECT_EQ(engine::ReadJsonFile(dir.Path() / "good.json")["a"][1], 2);
}

}  // namespace
