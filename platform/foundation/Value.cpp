/*
 * Implements the variant-backed value and its platform-style conversions. Integers are stored as
 * int64, except those above the signed range, which the trailing uint64 alternative keeps whole;
 * type() reports both as Integer. The readers convert on demand. Strings go through local scanners
 * that stop at the first character that is not part of a number, and reals go through a saturating
 * truncation. operator== matches integers against reals with an exact check. The container
 * accessors fall back to static empty objects, so callers always get a reference.
 */
#include "platform/foundation/Value.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace foundation {

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
// 2^63 is exact as a double and is the first real above every int64; it is the open bound for
// truncation and comparison.
constexpr double twoTo63 = 9223372036854775808.0;

// The six C whitespace characters are tested directly, so the process locale cannot change what
// counts as a blank.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view text, std::size_t i = 0) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// The leading decimal integer after blanks, saturated to 64 bits; 0 when there is none.
std::int64_t leadingInteger(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The negative limit is one larger, since int64 min has magnitude 2^63, one past int64 max.
    const std::uint64_t limit = negative ? std::uint64_t(int64Max) + 1 : std::uint64_t(int64Max);
    std::uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        // The check runs before multiplying, so the unsigned value never wraps. Once magnitude *
        // 10 + digit would pass limit, magnitude pins at limit and stays there, so
        // "99999999999999999999" gives int64 max.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) return std::int64_t(magnitude);
    // A magnitude equal to the limit here is 2^63, which cannot be negated as an int64, so int64
    // min is returned directly.
    return magnitude == limit ? int64Min : -std::int64_t(magnitude);
}

// The leading decimal number after blanks ("-1.5e3xyz" gives -1500), read in the C locale
// whatever the process locale is; no hexadecimal, infinity or NaN forms. 0 when there is none.
double leadingNumber(std::string_view text) {
    const std::size_t start = skipBlanks(text);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t integerEnd = skipDigits(text, i);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
    // A bare sign, a lone "." or ".e5" has no digit and gives 0, while "5." and ".5" pass because
    // one side of the point has digits.
    if (end - i == 0 || (end - i == 1 && integerEnd == i)) return 0;  // no digit at all
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = skipDigits(text, exponent);
        // An e with no exponent digits after it stays outside the number, so "2e" and "2e+" read
        // as 2.
        if (exponentEnd > exponent) end = exponentEnd;
    }
    // The locale is created once for the process. strtod_l then parses with "." as the decimal
    // point whatever setlocale chose, and the std::string copy supplies the terminating null that
    // a string_view lacks.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string number(text.substr(start, end - start));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// NaN gives 0, and anything at or beyond plus or minus 2^63 saturates, so the cast only sees
// values inside int64's range, where it truncates toward zero: -2.7 gives -2.
std::int64_t truncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= twoTo63) return int64Max;
    if (value <= -twoTo63) return int64Min;
    return std::int64_t(value);
}

// An integer, signed or above the signed range, against a real; exact.
bool sameNumber(const std::int64_t* integer, const std::uint64_t* large, double real) {
    // NaN fails here; infinities pass, but they fall outside both ranges below.
    if (std::trunc(real) != real) return false;
    if (integer) return real >= -twoTo63 && real < twoTo63 && std::int64_t(real) == *integer;
    // The uint64 form only ever holds values in [2^63, 2^64), so the real must lie there too; 2 *
    // twoTo63 is exactly 2^64.
    return large && real >= twoTo63 && real < 2 * twoTo63 && std::uint64_t(real) == *large;
}

}  // namespace

Value::Value(bool value) : storage_(value) {}
Value::Value(int value) : storage_(std::int64_t(value)) {}
Value::Value(long value) : storage_(std::int64_t(value)) {}
Value::Value(long long value) : storage_(std::int64_t(value)) {}
Value::Value(unsigned value) : storage_(std::int64_t(value)) {}
Value::Value(unsigned long value) : Value(static_cast<unsigned long long>(value)) {}
Value::Value(unsigned long long value) {
    // Only from 2^63 on does the value need uint64; below that it takes the signed form, so each
    // integer has one representation and == compares like with like.
    if (value > std::uint64_t(int64Max))
        storage_ = std::uint64_t(value);
    else
        storage_ = std::int64_t(value);
}
Value::Value(double value) : storage_(value) {}
Value::Value(const char* value) : storage_(std::string(value ? value : "")) {}
Value::Value(std::string value) : storage_(std::move(value)) {}
Value::Value(Bytes value) : storage_(std::move(value)) {}
Value::Value(Date value) : storage_(value) {}
Value::Value(Array value) : storage_(std::move(value)) {}
Value::Value(Dictionary value) : storage_(std::move(value)) {}

Value::Type Value::type() const {
    // This relies on the Type enumerators following the variant's alternatives in order, Null for
    // monostate through Dictionary; only the trailing uint64 alternative needs mapping.
    return std::holds_alternative<std::uint64_t>(storage_) ? Type::Integer : static_cast<Type>(storage_.index());
}

bool Value::isNumber() const {
    const Type kind = type();
    return kind == Type::Bool || kind == Type::Integer || kind == Type::Real;
}

std::int32_t Value::intValue() const {
    const std::int64_t value = longLongValue();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

std::int64_t Value::longLongValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1 : 0;
        case Type::Integer:
            // A large unsigned value saturates to int64 max rather than wrapping negative.
            return isLargeUnsigned() ? int64Max : std::get<std::int64_t>(storage_);
        case Type::Real:
            return truncateToInt64(std::get<double>(storage_));
        case Type::String:
            return leadingInteger(std::get<std::string>(storage_));
        default:
            return 0;
    }
}

bool Value::isLargeUnsigned() const { return std::holds_alternative<std::uint64_t>(storage_); }

std::uint64_t Value::unsignedLongLongValue() const {
    // Every other kind goes through longLongValue and a cast, so a negative integer wraps: -1
    // gives 2^64 - 1.
    return isLargeUnsigned() ? std::get<std::uint64_t>(storage_) : std::uint64_t(longLongValue());
}

double Value::doubleValue() const {
    // This is checked before the switch because type() reports Integer for it, and the Integer
    // case reads the int64 alternative.
    if (isLargeUnsigned()) return double(std::get<std::uint64_t>(storage_));
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1 : 0;
        case Type::Integer:
            return double(std::get<std::int64_t>(storage_));
        case Type::Real:
            return std::get<double>(storage_);
        case Type::String:
            return leadingNumber(std::get<std::string>(storage_));
        default:
            return 0;
    }
}

bool Value::boolValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_);
        case Type::Integer:
            return isLargeUnsigned() || std::get<std::int64_t>(storage_) != 0;
        case Type::Real:
            return std::get<double>(storage_) != 0;
        case Type::String: {
            const std::string& text = std::get<std::string>(storage_);
            std::size_t i = skipBlanks(text);
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
            while (i < text.size() && text[i] == '0') ++i;
            // The sign and leading zeros are skipped, so "+007" and "-1" are true, while "0",
            // "00", "0.5" and an empty string are false.
            return i < text.size() && std::string_view("YyTt123456789").find(text[i]) != std::string_view::npos;
        }
        default:
            return false;
    }
}

std::string Value::stringValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? "1" : "0";
        case Type::Integer:
            if (isLargeUnsigned()) return std::to_string(std::get<std::uint64_t>(storage_));
            return std::to_string(std::get<std::int64_t>(storage_));
        case Type::Real: {
            char buffer[64];
            // to_chars without a format gives the shortest text that reads back as the same
            // double, such as "0.1"; 64 bytes holds any double.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(storage_));
            return std::string(buffer, result.ptr);
        }
        case Type::String:
            return std::get<std::string>(storage_);
        default:
            return {};
    }
}

const Value::Array& Value::array() const {
    // A function-local static, so the reference returned for a non-array outlives the call.
    static const Array empty;
    const Array* value = std::get_if<Array>(&storage_);
    return value ? *value : empty;
}

const Value::Dictionary& Value::dictionary() const {
    static const Dictionary empty;
    const Dictionary* value = std::get_if<Dictionary>(&storage_);
    return value ? *value : empty;
}

const Value::Bytes& Value::data() const {
    static const Bytes empty;
    const Bytes* value = std::get_if<Bytes>(&storage_);
    return value ? *value : empty;
}

Value::Date Value::date() const {
    const Date* value = std::get_if<Date>(&storage_);
    return value ? *value : Date{};
}

Value::Array& Value::mutableArray() {
    // This replaces whatever was held, so a non-array's contents are discarded.
    if (!std::holds_alternative<Array>(storage_)) storage_ = Array{};
    return std::get<Array>(storage_);
}

Value::Dictionary& Value::mutableDictionary() {
    if (!std::holds_alternative<Dictionary>(storage_)) storage_ = Dictionary{};
    return std::get<Dictionary>(storage_);
}

bool Value::contains(const std::string& key) const { return dictionary().count(key) != 0; }

const Value& Value::operator[](const std::string& key) const {
    static const Value null;
    const Dictionary& entries = dictionary();
    const auto found = entries.find(key);
    return found == entries.end() ? null : found->second;
}

// Goes through mutableDictionary, so a non-dictionary loses its old content before the key is set.
void Value::set(const std::string& key, Value value) { mutableDictionary()[key] = std::move(value); }

bool Value::operator==(const Value& other) const {
    // For the same alternative, std::variant's == compares the held values, and that recurses
    // through Value::operator== inside arrays and dictionaries.
    if (storage_.index() == other.storage_.index()) return storage_ == other.storage_;
    const double* real = std::get_if<double>(&storage_);
    const auto* integers = &other.storage_;
    if (!real) {
        real = std::get_if<double>(&other.storage_);
        integers = &storage_;
    }
    // Across alternatives, only a real against an int64 or a uint64 can match. After the swap,
    // integers points at the other operand, and get_if yields null for any other kind, so a real
    // against a bool or a string is unequal.
    return real && sameNumber(std::get_if<std::int64_t>(integers), std::get_if<std::uint64_t>(integers), *real);
}

}  // namespace foundation
