/*
 * Checks Json::parse, whose result tests false when the text is refused and otherwise dereferences
 * to a foundation::Value. The cases cover each JSON kind, how a number's spelling picks Integer or
 * Real, Unicode escapes, strings that must stay strings, malformed text and top-level scalars.
 * They also cover the caps on nesting depth, text size and value count.
 */
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

using foundation::Json;
using foundation::Value;

namespace {

// Gives levels opening brackets followed by as many closing ones, e.g. 3 gives [[[]]], a valid
// text nested levels deep.
std::string nestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(Json, parsesEveryKind) {
    const auto value = Json::parse(R"({"s": "x", "i": 42, "neg": -7, "r": 2.5, "t": true, "f": false,
                                       "n": null, "a": [1, "two"], "o": {}})");
    const Value expected(Value::Dictionary{
        {"s", Value("x")},
        {"i", Value(42)},
        {"neg", Value(-7)},
        {"r", Value(2.5)},
        {"t", Value(true)},
        {"f", Value(false)},
        {"n", Value()},
        {"a", Value(Value::Array{Value(1), Value("two")})},
        {"o", Value(Value::Dictionary{})},
    });
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, expected);
    // A null member is kept as a key holding an empty Value rather than dropped.
    EXPECT_TRUE(value->contains("n"));
}

TEST(Json, numbersKeepTheKindTheirSpellingGives) {
    // A fraction or exponent makes a number Real even when it is whole, and -0 stays Integer;
    // integers inside the signed 64-bit range stay Integer, while one past either end falls back
    // to Real, the negative one rounding to -9223372036854775808.0.
    const std::tuple<const char*, Value::Type, double> cases[] = {
        {"[1]", Value::Type::Integer, 1},
        {"[-0]", Value::Type::Integer, 0},
        {"[9223372036854775807]", Value::Type::Integer, 9223372036854775807.0},
        {"[1.0]", Value::Type::Real, 1},
        {"[1e2]", Value::Type::Real, 100},
        {"[2.5E-3]", Value::Type::Real, 0.0025},
        {"[9223372036854775808]", Value::Type::Real, 9223372036854775808.0},
        {"[-9223372036854775809]", Value::Type::Real, -9223372036854775808.0},
    };
    for (const auto& [text, type, number] : cases) {
        const auto value = Json::parse(text);
        ASSERT_TRUE(value) << text;
        ASSERT_EQ(value->array().size(), 1u) << text;
        EXPECT_EQ(value->array()[0].type(), type) << text;
        EXPECT_EQ(value->array()[0].doubleValue(), number) << text;
    }
    // The largest integer must come back exact through longLongValue, which the double comparison
    // above cannot show.
    EXPECT_EQ(Json::parse("[9223372036854775807]")->array()[0].longLongValue(), 9223372036854775807LL);
}

TEST(Json, stringsResemblingInternalNumberMarksStayStrings) {
    const auto value =
        Json::parse("{\"\\uFDD0R1\": [\"\\uFDD0R1.5\", \"\\ufdd0S\", \"\xEF\xB7\x90R2\", \"a\\u0000b\"]}");
    ASSERT_TRUE(value);
    const Value expected(Value::Dictionary{
        {"\xEF\xB7\x90R1", Value(Value::Array{Value("\xEF\xB7\x90R1.5"), Value("\xEF\xB7\x90S"),
                                              Value("\xEF\xB7\x90R2"), Value(std::string("a\0b", 3))})},
    });
    EXPECT_EQ(*value, expected);
}

TEST(Json, decodesUnicodeEscapesToUtf8) {
    // The second element is a surrogate pair of escapes, which must join into one four-byte UTF-8
    // sequence.
    const auto value = Json::parse(R"(["\u00e9", "\ud83d\ude00", "caf\u00E9 \"quoted\""])");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value,
              Value(Value::Array{Value("\xC3\xA9"), Value("\xF0\x9F\x98\x80"), Value("caf\xC3\xA9 \"quoted\"")}));
}

TEST(Json, malformedTextOrATopLevelScalarGivesNothing) {
    const char* const texts[] = {
        "",        "{",        "[1,]",   "{\"a\" 1}", "{\"a\":1,}",       "[1.2.3]", "[01]",      "[1e]",  "[-]",
        "[.5]",    "{1.5: 2}", "{2: 2}", "[1] x",     "[1.5] [2]",        "42",      "1.5",       "\"x\"", "null",
        "[1e400]", "[+1]",     "[1.]",   "[-.5]",     "[\"unterminated]", "[nul]",   "[1.5true]",
    };
    // Besides broken syntax, the list holds top-level scalars, a leading zero, an exponent too
    // large for a double, non-string keys and text after the first value, all of which must be
    // refused.
    for (const char* text : texts) EXPECT_FALSE(Json::parse(text)) << text;
}

TEST(Json, deepNestingIsRefusedWithoutCrashing) {
    // 1024 levels of arrays are the most accepted; anything deeper, balanced or left unclosed,
    // must be refused without crashing.
    EXPECT_TRUE(Json::parse(nestedArrays(1024)));
    EXPECT_FALSE(Json::parse(nestedArrays(1025)));
    EXPECT_FALSE(Json::parse(nestedArrays(100000)));
    EXPECT_FALSE(Json::parse(std::string(100000, '[')));
    EXPECT_FALSE(Json::parse(std::string(100000, '{')));
}

TEST(Json, textsOverTheSizeOrValueCapGiveNothing) {
    const auto string = [](std::size_t textSize) { return "[\"" + std::string(textSize - 4, 'x') + "\"]"; };
    // string(n) yields exactly n bytes, quotes and brackets included, so 4 MiB passes and one byte
    // more is refused.
    EXPECT_TRUE(Json::parse(string(4 * 1024 * 1024)));
    EXPECT_FALSE(Json::parse(string(4 * 1024 * 1024 + 1)));

    // One bracket and a comma before each further zero introduce the values.
    const auto zeros = [](std::size_t count) {
        std::string text = "[0";
        for (std::size_t i = 1; i < count; ++i) text += ",0";
        return text + "]";
    };
    // zeros(524288) makes 524288 elements plus the enclosing array in about 1 MiB of text, far
    // under the size cap, so only the value count refuses one zero more.
    EXPECT_TRUE(Json::parse(zeros(524288)));
    EXPECT_FALSE(Json::parse(zeros(524289)));
}
