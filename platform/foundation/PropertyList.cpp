#include "platform/foundation/PropertyList.h"

#include <locale.h>
#include <plist/plist.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyListScan.h"

namespace foundation {

namespace {

using Refusal = PropertyList::Refusal;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<void, PlistFree>;

// libplist reads reals with atof(), which follows the calling thread's locale: under one whose
// decimal separator is a comma (a Qt program takes the user's from the environment), "1.75" reads
// as 1. Its writer formats them with the C library too. The thread keeps the C locale while
// libplist reads or writes.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return locale;
    }
    locale_t previous_;
};

std::string bigEndian(std::uint64_t value, int width) {
    std::string bytes;
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(char(value >> shift & 0xFF));
    return bytes;
}

// libplist's interface makes dates from 32-bit seconds only and integers above the signed range
// not at all, but its binary reader keeps both whole: such a node is read from a list of one.
PlistPointer nodeFromBinaryObject(const std::string& object) {
    std::string bytes = "bplist00" + object;
    const std::size_t offsetTable = bytes.size();
    bytes += char(8);                                   // the object's offset
    bytes += std::string(6, '\0') + char(1) + char(1);  // offset and reference sizes
    bytes += bigEndian(1, 8) + bigEndian(0, 8) + bigEndian(offsetTable, 8);
    plist_t node = nullptr;
    plist_from_bin(bytes.data(), std::uint32_t(bytes.size()), &node);
    return PlistPointer(node);
}

PlistPointer newDate(double secondsSince2001) {
    return nodeFromBinaryObject(char(0x33) + bigEndian(std::bit_cast<std::uint64_t>(secondsSince2001), 8));
}

PlistPointer newLargeUnsigned(std::uint64_t value) {
    return nodeFromBinaryObject(char(0x14) + bigEndian(0, 8) + bigEndian(value, 8));
}

// --- Reading ---------------------------------------------------------------------------------

std::optional<Value> toValue(plist_t node, int depth);

// libplist keeps every integer as 64 bits without a sign and marks those above the signed range
// by their width; comparing with a fresh node of the same bits tells the two apart.
Value integerValue(plist_t node) {
    std::uint64_t bits = 0;
    plist_get_uint_val(node, &bits);
    if (bits <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) return Value(std::int64_t(bits));
    const PlistPointer signedNode(plist_new_uint(bits));
    if (plist_compare_node_value(node, signedNode.get())) return Value(std::int64_t(bits));
    return Value(static_cast<unsigned long long>(bits));
}

// A lone date in binary form: the header, the marker 0x33 and the seconds as a big-endian double.
double secondsFromBinaryForm(plist_t node) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    std::uint64_t bits = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    if (bytes && length >= 17 && std::uint8_t(bytes[8]) == 0x33) {
        bits = 0;
        for (int i = 9; i < 17; ++i) bits = bits << 8 | std::uint8_t(bytes[i]);
    }
    plist_to_bin_free(bytes);
    return std::bit_cast<double>(bits);
}

// libplist keeps a date's seconds as a double but hands them out as 32-bit seconds and a count of
// microseconds without a sign: dates beyond 1932-2069 come out clamped, and one within a second
// before 2001 with its sign lost. Those few are taken from the binary form, which is why the scan
// counts every date as several nodes.
Value dateValue(plist_t node) {
    std::int32_t seconds = 0, microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    const bool clamped =
        seconds == std::numeric_limits<std::int32_t>::min() || seconds == std::numeric_limits<std::int32_t>::max();
    if (clamped || (seconds == 0 && microseconds != 0)) return Value(Value::Date{secondsFromBinaryForm(node)});
    const double fraction = microseconds / 1e6;
    return Value(Value::Date{seconds < 0 ? seconds - fraction : seconds + fraction});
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
        case PLIST_BOOLEAN:
            return Value(plist_bool_val_is_true(node) == 1);
        case PLIST_REAL:
            plist_get_real_val(node, &real);
            return Value(real);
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
        default:
            return Value();
    }
}

// depth is the level the node stands at should it be a container; values add no level.
std::optional<Value> toValue(plist_t node, int depth) {
    switch (const plist_type type = plist_get_node_type(node)) {
        case PLIST_BOOLEAN:
        case PLIST_REAL:
        case PLIST_STRING:
        case PLIST_DATA:
        case PLIST_UID:
            return scalarValue(node, type);
        case PLIST_UINT:
            return integerValue(node);
        case PLIST_DATE:
            return dateValue(node);
        case PLIST_ARRAY:
            return depth > PropertyList::maxDepth ? std::nullopt : arrayValue(node, depth);
        case PLIST_DICT:
            return depth > PropertyList::maxDepth ? std::nullopt : dictionaryValue(node, depth);
        default:
            return {};
    }
}

// --- Writing ---------------------------------------------------------------------------------

// The dates that libplist's XML writer and reader agree on: whole seconds, cut toward zero, from
// 0000-01-01 to 9999-12-31.
bool xmlHoldsDate(double secondsSince2001) {
    return secondsSince2001 > -63145526401.0 && secondsSince2001 < 252423993600.0;
}

PlistPointer toPlist(const Value& value, bool forXml);

PlistPointer arrayToPlist(const Value::Array& items, bool forXml) {
    PlistPointer array(plist_new_array());
    for (const Value& item : items) {
        PlistPointer converted = toPlist(item, forXml);
        if (!converted) return nullptr;
        plist_array_append_item(array.get(), converted.release());
    }
    return array;
}

PlistPointer dictionaryToPlist(const Value::Dictionary& entries, bool forXml) {
    PlistPointer dictionary(plist_new_dict());
    for (const auto& [key, item] : entries) {
        PlistPointer converted = toPlist(item, forXml);
        if (!converted) return nullptr;
        plist_dict_set_item(dictionary.get(), key.c_str(), converted.release());
    }
    return dictionary;
}

PlistPointer integerToPlist(const Value& value) {
    if (value.isLargeUnsigned()) return newLargeUnsigned(value.unsignedLongLongValue());
    return PlistPointer(plist_new_uint(std::uint64_t(value.longLongValue())));
}

// Nothing when the value holds a null, which property lists cannot store, or a date that XML
// would not give back.
PlistPointer toPlist(const Value& value, bool forXml) {
    const Value::Bytes& bytes = value.data();
    const double seconds = value.date().secondsSince2001;
    switch (value.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return PlistPointer(plist_new_bool(value.boolValue()));
        case Value::Type::Integer:
            return integerToPlist(value);
        case Value::Type::Real:
            return PlistPointer(plist_new_real(value.doubleValue()));
        case Value::Type::String:
            return PlistPointer(plist_new_string(value.stringValue().c_str()));
        case Value::Type::Data:
            return PlistPointer(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        case Value::Type::Date:
            return forXml && !xmlHoldsDate(seconds) ? nullptr : newDate(seconds);
        case Value::Type::Array:
            return arrayToPlist(value.array(), forXml);
        case Value::Type::Dictionary:
            return dictionaryToPlist(value.dictionary(), forXml);
    }
    return nullptr;
}

// The places, in document order, of the reals that are negative zeros.
void findNegativeZeros(const Value& value, std::size_t& reals, std::vector<std::size_t>& found) {
    if (value.type() == Value::Type::Real) {
        if (value.doubleValue() == 0 && std::signbit(value.doubleValue())) found.push_back(reals);
        ++reals;
    }
    for (const Value& item : value.array()) findNegativeZeros(item, reals, found);
    for (const auto& [key, item] : value.dictionary()) findNegativeZeros(item, reals, found);
}

// libplist writes -0.0 as "0.0", though its reader takes "-0.0" back with the sign. Its writer
// keeps the order of entries, and no "<real>" tag can stand inside escaped text, so the n-th tag
// is the n-th real.
void restoreNegativeZeros(std::string& xml, const Value& value) {
    std::size_t reals = 0;
    std::vector<std::size_t> found;
    findNegativeZeros(value, reals, found);
    constexpr std::string_view tag = "<real>";
    std::size_t position = 0, index = 0;
    for (std::size_t wanted : found) {
        for (; (position = xml.find(tag, position)) != std::string::npos; ++index, position += tag.size())
            if (index == wanted) break;
        if (position == std::string::npos) return;
        if (xml.compare(position + tag.size(), 3, "0.0") == 0) xml.insert(position + tag.size(), "-");
    }
}

using Writer = void (*)(plist_t, char**, std::uint32_t*);
using Releaser = void (*)(char*);

std::string serialize(const PlistPointer& root, Writer write, Releaser release) {
    if (!root) return {};
    char* bytes = nullptr;
    std::uint32_t length = 0;
    const CLocaleScope cLocale;
    write(root.get(), &bytes, &length);
    std::string serialized(bytes ? bytes : "", bytes ? length : 0);
    release(bytes);
    return serialized;
}

bool isOverSizeCap(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           std::uint64_t(info.st_size) > PropertyList::maxFileSize;
}

// Bytes the scan has let through.
PlistPointer parseScanned(std::string_view bytes, bool binary) {
    const CLocaleScope cLocale;
    plist_t root = nullptr;
    if (binary)
        plist_from_bin(bytes.data(), std::uint32_t(bytes.size()), &root);
    else
        plist_from_xml(bytes.data(), std::uint32_t(bytes.size()), &root);
    return PlistPointer(root);
}

// Some editors start UTF-8 text with a byte-order mark, which libplist refuses.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

PropertyList::Reading PropertyList::parseWithReason(std::string_view bytes) {
    if (bytes.size() > maxFileSize) return {{}, Refusal::overLimit};
    const bool binary = bytes.starts_with("bplist");
    if (!binary && bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    if (bytes.empty()) return {{}, Refusal::notAPropertyList};
    const Refusal refusal = binary ? PropertyListScan::checkBinary(bytes) : PropertyListScan::checkXml(bytes);
    if (refusal != Refusal::none) return {{}, refusal};
    const PlistPointer root = parseScanned(bytes, binary);
    std::optional<Value> value = root ? toValue(root.get(), 1) : std::nullopt;
    return {value, value ? Refusal::none : Refusal::notAPropertyList};
}

PropertyList::Reading PropertyList::readWithReason(const std::string& path) {
    const std::optional<std::string> bytes = FileManager::defaultManager().contentsAtPath(path, maxFileSize);
    if (bytes) return parseWithReason(*bytes);
    return {{}, isOverSizeCap(path) ? Refusal::overLimit : Refusal::notAPropertyList};
}

PropertyList::Reading PropertyList::readDictionaryWithReason(const std::string& path) {
    Reading reading = readWithReason(path);
    if (reading.value && !reading.value->isDictionary()) return {{}, Refusal::notAPropertyList};
    return reading;
}

bool PropertyList::writeAtomically(const Value& value, const std::string& path) {
    const std::string xml = toXml(value);
    // A file this reader declines would never be read, nor written again, after this write.
    if (xml.empty() || xml.size() > maxFileSize || PropertyListScan::checkXml(xml) != Refusal::none) return false;
    return FileManager::defaultManager().writeAtomically(path, xml);
}

std::string PropertyList::toXml(const Value& value) {
    std::string xml = serialize(toPlist(value, true), plist_to_xml, plist_to_xml_free);
    restoreNegativeZeros(xml, value);
    return xml;
}

std::string PropertyList::toBinary(const Value& value) {
    return serialize(toPlist(value, false), plist_to_bin, plist_to_bin_free);
}

}  // namespace foundation
