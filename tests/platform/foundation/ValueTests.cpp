/*
 * Pins down the conversion rules of Value: integer, wide integer, real, boolean and text readings
 * of every kind. It also covers deep equality that compares integers with reals by number,
 * unsigned integers above the signed range, and shared null results and kind-changing mutable
 * accessors. Table-driven tests print each row's label on failure.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using foundation::Value;

namespace {

// Clamping targets for out-of-range readings.
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// Built fresh on each call, used as the non-scalar kinds in the tables.
Value anArray() { return Value(Value::Array{Value(5)}); }
Value aDictionary() { return Value(Value::Dictionary{{"a", Value(5)}}); }

template <typename Result>
struct Case {
    const char* label;
    Value value;
    Result expected;
};

}  // namespace

// As the rows show, text is read by skipping blanks, taking a sign only when it touches the
// digits, and stopping at the first non-digit. Reals truncate toward zero. Anything out of range
// clamps, NaN reads 0 and booleans read 1 or 0.
TEST(Value, intValueTakesTheIntegerPartOrTheLeadingIntegerClampedTo32Bits) {
    const Case<std::int32_t> cases[] = {
        {"leading digits", Value("  42abc"), 42},
        {"negative", Value("-7"), -7},
        {"plus sign", Value("+5"), 5},
        {"blanks of every kind", Value("\t\n 12"), 12},
        {"no digits", Value("abc"), 0},
        {"sign apart from digits", Value("- 5"), 0},
        {"empty", Value(""), 0},
        {"fraction in text", Value("3.9"), 3},
        {"too large text", Value("99999999999"), int32Max},
        {"too small text", Value("-99999999999"), int32Min},
        {"positive real", Value(3.9), 3},
        {"negative real", Value(-3.9), -3},
        {"huge real", Value(1e20), int32Max},
        {"tiny real", Value(-1e20), int32Min},
        {"not a number", Value(std::nan("")), 0},
        {"wide integer", Value(5000000000LL), int32Max},
        {"true", Value(true), 1},
        {"false", Value(false), 0},
        {"array", anArray(), 0},
        {"dictionary", aDictionary(), 0},
        {"null", Value(), 0},
        {"data", Value(Value::Bytes{1, 2}), 0},
        {"date", Value(Value::Date{100}), 0},
    };
    for (const auto& [label, value, expected] : cases) EXPECT_EQ(value.intValue(), expected) << label;
}

TEST(Value, longLongValueClampsTo64Bits) {
    const Case<std::int64_t> cases[] = {
        {"beyond 32 bits", Value("99999999999"), 99999999999LL},
        {"beyond 64 bits", Value("99999999999999999999999"), int64Max},
        {"smallest", Value("-9223372036854775808"), int64Min},
        {"below smallest", Value("-99999999999999999999"), int64Min},
        {"huge real", Value(1e300), int64Max},
        {"tiny real", Value(-1e300), int64Min},
        {"real", Value(-3.9), -3},
        {"unsigned above the signed range", Value(std::numeric_limits<unsigned long long>::max()), int64Max},
    };
    for (const auto& [label, value, expected] : cases) EXPECT_EQ(value.longLongValue(), expected) << label;
}

// Text is read as a decimal number with an optional exponent; the words inf and nan and
// hexadecimal read as 0.
TEST(Value, doubleValueReadsTheLeadingDecimalNumber) {
    const Case<double> cases[] = {
        {"with unit", Value(" 2.5kg"), 2.5},
        {"exponent", Value("-1.5e3x"), -1500},
        {"fraction only", Value(".5"), 0.5},
        {"trailing point", Value("5."), 5},
        {"exponent without digits", Value("1e"), 1},
        {"no mantissa", Value("e5"), 0},
        {"point only", Value("."), 0},
        {"infinity word", Value("inf"), 0},
        {"hexadecimal", Value("0x10"), 0},
        {"not-a-number word", Value("nan"), 0},
        {"true", Value(true), 1},
        {"integer", Value(7), 7},
        {"array", anArray(), 0},
    };
    for (const auto& [label, value, expected] : cases) EXPECT_EQ(value.doubleValue(), expected) << label;
    // An overflowing exponent yields HUGE_VAL, not the largest finite double.
    EXPECT_EQ(Value("1e999").doubleValue(), HUGE_VAL);
}

// Per the rows, text is true when, after blanks, it starts with Y, y, T or t or reads as a nonzero
// integer, so "007" and "-5" count. Numbers are true when nonzero.
TEST(Value, boolValueFollowsThePlatformRules) {
    const Case<bool> cases[] = {
        {"YES", Value("YES"), true},
        {"yes", Value("yes"), true},
        {"true", Value("true"), true},
        {"T", Value("T"), true},
        {"blank y", Value("  y"), true},
        {"one", Value("1"), true},
        {"zeros then seven", Value("007"), true},
        {"negative", Value("-5"), true},
        {"zero", Value("0"), false},
        {"NO", Value("NO"), false},
        {"word", Value("abc"), false},
        {"empty", Value(""), false},
        {"real zero", Value(0.0), false},
        {"small real", Value(0.1), true},
        {"integer zero", Value(0), false},
        {"integer", Value(2), true},
        {"array", anArray(), false},
        {"null", Value(), false},
    };
    for (const auto& [label, value, expected] : cases) EXPECT_EQ(value.boolValue(), expected) << label;
}

// Whole reals drop the point (3.0 gives "3"), and 0.1 prints as "0.1" rather than its full binary
// expansion.
TEST(Value, stringValueWritesNumbersInTheirShortestForm) {
    const Case<std::string> cases[] = {
        {"integer", Value(3), "3"},   {"negative real", Value(-2.5), "-2.5"},
        {"tenth", Value(0.1), "0.1"}, {"whole real", Value(3.0), "3"},
        {"true", Value(true), "1"},   {"string", Value("x"), "x"},
        {"array", anArray(), ""},     {"date", Value(Value::Date{1}), ""},
    };
    for (const auto& [label, value, expected] : cases) EXPECT_EQ(value.stringValue(), expected) << label;
}

TEST(Value, equalityIsDeepAndComparesIntegersWithRealsByNumber) {
    const Value settings(Value::Dictionary{
        {"list", Value(Value::Array{Value(1), Value("two"), Value(Value::Bytes{3})})},
        {"when", Value(Value::Date{42.5})},
    });
    Value same = settings;
    EXPECT_EQ(same, settings);
    same.mutableDictionary()["list"].mutableArray()[1] = Value("three");
    EXPECT_NE(same, settings);

    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(1.5));
    // int64Max is 2^63 - 1, while the real is exactly 2^63. Converting the integer to double would
    // round it to 2^63 and wrongly match, so the comparison must avoid that.
    EXPECT_NE(Value(int64Max), Value(9223372036854775808.0));
    // Booleans and strings never equal numbers, however they would read.
    EXPECT_NE(Value(true), Value(1));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(), Value(0));
}

TEST(Value, integersAboveTheSignedRangeKeepTheirValueAndReadClampedLikeAnyOther) {
    const Value largest(std::numeric_limits<unsigned long long>::max());
    const Value twoTo63(1ULL << 63);
    EXPECT_EQ(largest.type(), Value::Type::Integer);
    EXPECT_TRUE(largest.isNumber());
    EXPECT_TRUE(largest.isLargeUnsigned());
    EXPECT_EQ(largest.unsignedLongLongValue(), std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(largest.intValue(), int32Max);
    EXPECT_EQ(largest.longLongValue(), int64Max);
    EXPECT_EQ(largest.doubleValue(), 18446744073709551615.0);
    EXPECT_TRUE(largest.boolValue());
    EXPECT_EQ(largest.stringValue(), "18446744073709551615");

    // Below 2^63 an unsigned number is the same integer as a signed one.
    EXPECT_FALSE(Value(5ULL).isLargeUnsigned());
    EXPECT_EQ(Value(5ULL), Value(5));
    // -1 read as unsigned wraps to all bits set.
    EXPECT_EQ(Value(-1).unsignedLongLongValue(), std::numeric_limits<unsigned long long>::max());

    EXPECT_NE(largest, Value(int64Max));
    EXPECT_NE(largest, twoTo63);
    // 2^63 stored as unsigned is exactly the real 2^63, so they are equal both ways round.
    EXPECT_EQ(twoTo63, Value(9223372036854775808.0));
    EXPECT_EQ(Value(9223372036854775808.0), twoTo63);
    EXPECT_NE(twoTo63, Value(9223372036854779904.0));  // a real above 2^63
}

TEST(Value, subscriptOfAMissingKeyOrANonDictionaryIsNull) {
    const Value settings = aDictionary();
    EXPECT_EQ(settings["a"].intValue(), 5);
    EXPECT_TRUE(settings["missing"].isNull());
    EXPECT_TRUE(Value("text")["a"].isNull());
    // A missing key returns a reference to one shared null, the same object even for a lookup on a
    // temporary.
    EXPECT_EQ(&settings["missing"], &anArray()["other"]);  // one shared null, never a dangling one
}

TEST(Value, mutableAccessorsTurnOtherKindsIntoEmptyContainers) {
    Value value("text");
    // set on a non-dictionary first turns it into an empty dictionary.
    value.set("key", Value(1));
    EXPECT_EQ(value, Value(Value::Dictionary{{"key", Value(1)}}));
    // mutableArray on the dictionary turns it into an empty array, so its key is gone.
    value.mutableArray().push_back(Value(2));
    EXPECT_EQ(value.array().size(), 1u);
    EXPECT_TRUE(value.dictionary().empty());
}
