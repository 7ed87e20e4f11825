#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace foundation {

// The one object type of property lists and JSON documents. Reading accessors follow the phone
// platform's number and string rules, so that a settings value or a feed field reads the same
// whatever kind the file stored it as.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary };

    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    using Bytes = std::vector<std::uint8_t>;

    struct Date {
        double secondsSince2001 = 0;
        bool operator==(const Date&) const = default;
    };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(long value);
    Value(long long value);
    Value(unsigned value);
    // Kept whole: from 2^63 on, an integer that only an unsigned 64-bit number holds.
    Value(unsigned long value);
    Value(unsigned long long value);
    Value(double value);
    Value(const char* value);
    Value(std::string value);
    Value(Bytes value);
    Value(Date value);
    Value(Array value);
    Value(Dictionary value);

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const;  // bool, integer or real
    bool isBool() const { return type() == Type::Bool; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // A number gives its integer part (clamped to 32 bits); a string its leading decimal integer
    // after blanks (clamped to 32 bits); a boolean 0 or 1; every other kind 0.
    std::int32_t intValue() const;
    // As intValue, clamped to 64 bits.
    std::int64_t longLongValue() const;
    // An integer of 2^63 or more; the readings above clamp it like any number beyond their range.
    bool isLargeUnsigned() const;
    // As longLongValue, but such an integer gives itself.
    std::uint64_t unsignedLongLongValue() const;
    // A number as a double; a string's leading decimal number; every other kind 0.
    double doubleValue() const;
    // Nonzero numbers; strings starting with Y, y, T, t or a nonzero digit; every other kind false.
    bool boolValue() const;
    // A string itself; a number in its shortest decimal form; every other kind empty.
    std::string stringValue() const;

    const Array& array() const;            // empty for a non-array
    const Dictionary& dictionary() const;  // empty for a non-dictionary
    const Bytes& data() const;             // empty for non-data
    Date date() const;                     // the 2001 epoch for a non-date
    Array& mutableArray();                 // turns a non-array into an empty array first
    Dictionary& mutableDictionary();       // turns a non-dictionary into an empty dictionary first

    bool contains(const std::string& key) const;
    // The entry under key, or a null value when absent or when this is no dictionary.
    const Value& operator[](const std::string& key) const;
    void set(const std::string& key, Value value);

    // Deep. Integers and reals are equal when they hold the same number; every other pair of kinds
    // differs (a boolean is not the number 1 here).
    bool operator==(const Value& other) const;

private:
    // The last alternative holds only integers above the signed range, so that every integer has
    // one form and type() reads Integer for both.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, Date, Array, Dictionary, std::uint64_t>
        storage_;
};

}  // namespace foundation
