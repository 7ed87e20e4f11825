// foundation::Json on QJsonDocument.
//
// Qt keeps every number that has an integral value as an integer, "1.0" and "2e3" included, and
// turns integers beyond 64 bits into doubles that may land back in range. To keep the kind the
// text spelled, every number written with a fraction or exponent, or too large for 64 bits, is
// handed to Qt as a string that starts with the noncharacter U+FDD0 and "R"; a real string that
// starts with U+FDD0 gets U+FDD0 "S" put in front. Converting back undoes both, so no text can
// pose as a marked number. Qt refuses nesting deeper than Json::maxDepth levels, which bounds the
// recursion below.

#include "platform/foundation/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <locale.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace foundation {

namespace {

constexpr std::string_view marker = "\xEF\xB7\x90";  // U+FDD0 in UTF-8
constexpr std::string_view markerEscape = "\\uFDD0";
constexpr auto npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? and nothing more.
bool isJsonNumber(std::string_view token) {
    std::size_t i = token.starts_with('-') ? 1 : 0;
    if (i >= token.size() || !isDigit(token[i])) return false;
    i = token[i] == '0' ? i + 1 : skipDigits(token, i);
    if (i < token.size() && token[i] == '.') {
        const std::size_t fraction = i + 1;
        if ((i = skipDigits(token, fraction)) == fraction) return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < token.size() && (token[exponent] == '+' || token[exponent] == '-')) ++exponent;
        if ((i = skipDigits(token, exponent)) == exponent) return false;
    }
    return i == token.size();
}

bool mustStayReal(std::string_view number) {
    if (number.find_first_of(".eE") != npos) return true;
    std::int64_t integer = 0;
    return std::from_chars(number.data(), number.data() + number.size(), integer).ec != std::errc();
}

std::size_t stringEnd(std::string_view text, std::size_t quote) {
    for (std::size_t i = quote + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return npos;
}

bool startsWithMarker(std::string_view body) {
    if (body.starts_with(marker)) return true;
    if (body.size() < markerEscape.size()) return false;
    for (std::size_t i = 0; i < markerEscape.size(); ++i)
        if (std::tolower(std::uint8_t(body[i])) != std::tolower(std::uint8_t(markerEscape[i]))) return false;
    return true;
}

// Nothing when a number is malformed: Qt reads some malformed numbers (".5") rather than refusing,
// or when more values than Json::maxValues are introduced.
std::optional<std::string> markNumbers(std::string_view text) {
    std::string marked;
    marked.reserve(text.size() + 16);
    std::size_t values = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            const std::size_t end = std::min(stringEnd(text, i), text.size());
            const bool escape = startsWithMarker(text.substr(i + 1));
            marked.append(escape ? "\"\\uFDD0S" : "\"").append(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (std::string_view("+-.0123456789").find(text[i]) != npos) {
            const std::size_t end = std::min(text.find_first_not_of("0123456789+-.eE", i), text.size());
            const std::string_view token = text.substr(i, end - i);
            if (!isJsonNumber(token)) return {};
            const bool real = mustStayReal(token);
            marked.append(real ? "\"\\uFDD0R" : "").append(token).append(real ? "\"" : "");
            i = end;
        } else {
            if (std::string_view("[{,:").find(text[i]) != npos && ++values > Json::maxValues) return {};
            marked.push_back(text[i++]);
        }
    }
    return marked;
}

// A marked number: finite, read in the C locale. Qt refuses non-finite numbers too.
std::optional<Value> markedNumber(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double real = strtod_l(number.c_str(), nullptr, cLocale);
    if (!std::isfinite(real)) return {};
    return Value(real);
}

// Undoes the marking; nothing for a marked number where only a string may stand (a key).
std::optional<Value> unmark(const QString& string, bool numberAllowed) {
    std::string text = string.toStdString();
    if (!std::string_view(text).starts_with(marker) || text.size() <= marker.size()) return Value(std::move(text));
    const char kind = text[marker.size()];
    if (kind == 'R' && numberAllowed) return markedNumber(text.substr(marker.size() + 1));
    if (kind == 'S') return Value(text.substr(marker.size() + 1));
    return {};
}

std::optional<Value> fromQt(const QJsonValue& value);

std::optional<Value> fromQtArray(const QJsonArray& array) {
    Value::Array items;
    items.reserve(std::size_t(array.size()));
    for (const QJsonValue& item : array) {
        std::optional<Value> converted = fromQt(item);
        if (!converted) return {};
        items.push_back(std::move(*converted));
    }
    return Value(std::move(items));
}

std::optional<Value> fromQtObject(const QJsonObject& object) {
    Value::Dictionary entries;
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        std::optional<Value> key = unmark(entry.key(), false);
        std::optional<Value> converted = fromQt(entry.value());
        if (!key || !converted) return {};
        entries.insert_or_assign(key->stringValue(), std::move(*converted));
    }
    return Value(std::move(entries));
}

std::optional<Value> fromQt(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return Value(value.toBool());
        case QJsonValue::Double:
            // Only integers that fit 64 bits reach Qt as numbers; anything else is not ours.
            if (value.toVariant().typeId() != QMetaType::LongLong) return {};
            return Value(static_cast<long long>(value.toInteger()));
        case QJsonValue::String:
            return unmark(value.toString(), true);
        case QJsonValue::Array:
            return fromQtArray(value.toArray());
        case QJsonValue::Object:
            return fromQtObject(value.toObject());
        default:
            return Value();
    }
}

}  // namespace

std::optional<Value> Json::parse(std::string_view text) {
    if (text.size() > maxTextSize) return {};
    const std::optional<std::string> marked = markNumbers(text);
    if (!marked) return {};
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(marked->data(), qsizetype(marked->size())), &error);
    if (error.error != QJsonParseError::NoError) return {};
    if (document.isArray()) return fromQtArray(document.array());
    if (document.isObject()) return fromQtObject(document.object());
    return {};
}

}  // namespace foundation
