#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyListScan.h"

namespace foundation {

namespace {

// Settings, info lists and fixtures are a few kilobytes; anything this large is refused unread.
constexpr std::size_t maxFileSize = 16 * 1024 * 1024;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<void, PlistFree>;

std::optional<Value> toValue(plist_t node, int depth);

// libplist keeps every integer as 64 bits without a sign and marks those above the signed range
// by their width; comparing with a fresh node of the same bits tells the two apart. Integers above
// the signed 64-bit range are clamped to its maximum.
Value integerValue(plist_t node) {
    std::uint64_t bits = 0;
    plist_get_uint_val(node, &bits);
    if (bits <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) return Value(std::int64_t(bits));
    const PlistPointer signedNode(plist_new_uint(bits));
    if (plist_compare_node_value(node, signedNode.get())) return Value(std::int64_t(bits));
    return Value(std::numeric_limits<std::int64_t>::max());
}

Value dateValue(plist_t node) {
    std::int32_t seconds = 0, microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return Value(Value::Date{seconds + microseconds / 1e6});
}

std::optional<Value> arrayValue(plist_t node, int depth) {
    Value::Array items;
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(node, &iterator);
    plist_t item = nullptr;
    for (plist_array_next_item(node, iterator, &item); item; plist_array_next_item(node, iterator, &item)) {
        std::optional<Value> converted = toValue(item, depth + 1);
        if (!converted) break;
        items.push_back(std::move(*converted));
    }
    std::free(iterator);
    if (items.size() != plist_array_get_size(node)) return {};
    return Value(std::move(items));
}

std::optional<Value> dictionaryValue(plist_t node, int depth) {
    Value::Dictionary entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    bool complete = true;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!item) break;
        std::optional<Value> converted = toValue(item, depth + 1);
        if (converted && key) entries.insert_or_assign(key, std::move(*converted));
        complete = complete && converted && key;
        std::free(key);
    }
    std::free(iterator);
    if (!complete) return {};
    return Value(std::move(entries));
}

// Strings and data are read through pointers with their lengths: the copying getters abort the
// process on an embedded NUL.
Value scalarValue(plist_t node, plist_type type) {
    std::uint64_t number = 0;
    double real = 0;
    switch (type) {
    case PLIST_BOOLEAN: return Value(plist_bool_val_is_true(node) == 1);
    case PLIST_REAL: plist_get_real_val(node, &real); return Value(real);
    case PLIST_STRING: {
        const char* text = plist_get_string_ptr(node, &number);
        return Value(std::string(text ? text : "", text ? number : 0));
    }
    case PLIST_DATA: {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &number));
        return Value(Value::Bytes(bytes, bytes ? bytes + number : bytes));
    }
    case PLIST_UID:  // as the platform's keyed archives spell a reference
        plist_get_uid_val(node, &number);
        return Value(Value::Dictionary{{"CF$UID", Value(static_cast<unsigned long long>(number))}});
    default: return Value();
    }
}

std::optional<Value> toValue(plist_t node, int depth) {
    if (depth > PropertyListScan::maxDepth) return {};
    switch (const plist_type type = plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
    case PLIST_REAL:
    case PLIST_STRING:
    case PLIST_DATA:
    case PLIST_UID: return scalarValue(node, type);
    case PLIST_UINT: return integerValue(node);
    case PLIST_DATE: return dateValue(node);
    case PLIST_ARRAY: return arrayValue(node, depth);
    case PLIST_DICT: return dictionaryValue(node, depth);
    default: return {};
    }
}

plist_t newDate(Value::Date date) {
    const double limit = std::numeric_limits<std::int32_t>::max();
    const double seconds = std::isnan(date.secondsSince2001) ? 0 : std::clamp(date.secondsSince2001, -limit, limit);
    double whole = std::floor(seconds);
    long microseconds = std::lround((seconds - whole) * 1e6);
    if (microseconds >= 1000000) {
        whole += 1;
        microseconds -= 1000000;
    }
    return plist_new_date(std::int32_t(std::min(whole, limit)), std::int32_t(microseconds));
}

PlistPointer toPlist(const Value& value);

PlistPointer arrayToPlist(const Value::Array& items) {
    PlistPointer array(plist_new_array());
    for (const Value& item : items) {
        PlistPointer converted = toPlist(item);
        if (!converted) return nullptr;
        plist_array_append_item(array.get(), converted.release());
    }
    return array;
}

PlistPointer dictionaryToPlist(const Value::Dictionary& entries) {
    PlistPointer dictionary(plist_new_dict());
    for (const auto& [key, item] : entries) {
        PlistPointer converted = toPlist(item);
        if (!converted) return nullptr;
        plist_dict_set_item(dictionary.get(), key.c_str(), converted.release());
    }
    return dictionary;
}

// Nothing when the value holds a null, which property lists cannot store.
PlistPointer toPlist(const Value& value) {
    const Value::Bytes& bytes = value.data();
    switch (value.type()) {
    case Value::Type::Null: return nullptr;
    case Value::Type::Bool: return PlistPointer(plist_new_bool(value.boolValue()));
    case Value::Type::Integer: return PlistPointer(plist_new_uint(std::uint64_t(value.longLongValue())));
    case Value::Type::Real: return PlistPointer(plist_new_real(value.doubleValue()));
    case Value::Type::String: return PlistPointer(plist_new_string(value.stringValue().c_str()));
    case Value::Type::Data: return PlistPointer(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    case Value::Type::Date: return PlistPointer(newDate(value.date()));
    case Value::Type::Array: return arrayToPlist(value.array());
    case Value::Type::Dictionary: return dictionaryToPlist(value.dictionary());
    }
    return nullptr;
}

using Writer = void (*)(plist_t, char**, std::uint32_t*);
using Releaser = void (*)(char*);

std::string serialize(const Value& value, Writer write, Releaser release) {
    const PlistPointer root = toPlist(value);
    if (!root) return {};
    char* bytes = nullptr;
    std::uint32_t length = 0;
    write(root.get(), &bytes, &length);
    std::string serialized(bytes ? bytes : "", bytes ? length : 0);
    release(bytes);
    return serialized;
}

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > maxFileSize) return {};
    plist_t root = nullptr;
    if (bytes.starts_with("bplist")) {
        if (!PropertyListScan::binaryIsWithinLimits(bytes)) return {};
        plist_from_bin(bytes.data(), std::uint32_t(bytes.size()), &root);
    } else {
        if (!PropertyListScan::xmlIsWithinLimits(bytes)) return {};
        plist_from_xml(bytes.data(), std::uint32_t(bytes.size()), &root);
    }
    const PlistPointer owner(root);
    return root ? toValue(root, 1) : std::nullopt;
}

std::optional<Value> PropertyList::read(const std::string& path) {
    const std::optional<std::string> bytes = FileManager::defaultManager().contentsAtPath(path, maxFileSize);
    return bytes ? parse(*bytes) : std::nullopt;
}

std::optional<Value> PropertyList::readDictionary(const std::string& path) {
    std::optional<Value> value = read(path);
    if (!value || !value->isDictionary()) return {};
    return value;
}

bool PropertyList::writeAtomically(const Value& value, const std::string& path) {
    const std::string xml = toXml(value);
    return !xml.empty() && FileManager::defaultManager().writeAtomically(path, xml);
}

std::string PropertyList::toXml(const Value& value) { return serialize(value, plist_to_xml, plist_to_xml_free); }

std::string PropertyList::toBinary(const Value& value) { return serialize(value, plist_to_bin, plist_to_bin_free); }

}  // namespace foundation
