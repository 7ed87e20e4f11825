/*
 * Turns a window into a foundation::Value tree and then into indented JSON text. describeWindow
 * gathers the root controller's class name, the recursive view tree built from each view's
 * describe() entries, and the AlertCenter's alerts. toJson walks that Value through writeValue,
 * which dispatches to the string, number, array and dictionary writers and carries a depth used
 * for two-space indentation. write chains the two and hands the text to FileManager, while rect,
 * color, font and transform build the entry values that describe() overrides share.
 */
#include "platform/ui/ViewDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/foundation/FileManager.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

using foundation::Value;

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is 0xE, so 3;
    // 0xF0 >> 3 is 0x1E, so 4; a continuation byte such as 0x80 matches nothing and gives 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xe  ? 3
                         : (lead >> 3) == 0x1e ? 4
                                               : 0;
    // A sequence cut off by the end of the string counts as invalid, so the loop below never reads
    // past size().
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Each following byte must have the form 10xxxxxx.
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    }
    return length;
}

// Bytes that are not UTF-8 become U+FFFD, so the document always parses.
void writeString(std::string& out, const std::string& text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = utf8SequenceLength(text, i);
        // An invalid byte is replaced and skipped alone, so the next byte is tried as a fresh
        // lead; a lone 0xC3 at the end yields one U+FFFD.
        if (length == 0) {
            out += "\xef\xbf\xbd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\')
            out += {'\\', static_cast<char>(c)};
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20)
            out += std::string("\\u00") + hex[c >> 4] + hex[c & 0xf];
        else
            out.append(text, i, length);
        i += length;
    }
    out += '"';
}

void writeNumber(std::string& out, double number) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    // With no format given, to_chars writes the shortest text that reads back to the same double,
    // e.g. 0.1 as 0.1.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

bool isPlain(const Value& value) { return !value.isArray() && !value.isDictionary(); }

void writeValue(std::string& out, const Value& value, int depth);

void newline(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void writeArray(std::string& out, const Value::Array& array, int depth) {
    // An array stays on one line only when no element is an array or dictionary: a frame such as
    // [0, 0, 320, 480] stays inline, while subviews put each element on its own line one level
    // deeper.
    bool inline_ = std::all_of(array.begin(), array.end(), isPlain);
    out += '[';
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += inline_ ? ", " : ",";
        if (!inline_) newline(out, depth + 1);
        writeValue(out, array[i], depth + 1);
    }
    // The closing bracket returns to the parent's indentation; an empty array prints as [].
    if (!inline_ && !array.empty()) newline(out, depth);
    out += ']';
}

void writeDictionary(std::string& out, const Value::Dictionary& dictionary, int depth) {
    out += '{';
    bool first = true;
    for (const auto& [key, entry] : dictionary) {
        if (!first) out += ',';
        first = false;
        // Every entry goes on its own line, one level deeper; keys come out in the dictionary's
        // iteration order.
        newline(out, depth + 1);
        writeString(out, key);
        out += ": ";
        writeValue(out, entry, depth + 1);
    }
    // An empty dictionary prints as {}.
    if (!dictionary.empty()) newline(out, depth);
    out += '}';
}

void writeValue(std::string& out, const Value& value, int depth) {
    switch (value.type()) {
        case Value::Type::Null:
        // Data has no JSON form, so it is written like Null.
        case Value::Type::Data:
            out += "null";
            break;
        case Value::Type::Bool:
            out += value.boolValue() ? "true" : "false";
            break;
        case Value::Type::Integer:
            // Integers are printed exactly, not through a double, so large values keep every
            // digit.
            out += std::to_string(value.longLongValue());
            break;
        case Value::Type::Real:
            writeNumber(out, value.doubleValue());
            break;
        case Value::Type::Date:
            writeNumber(out, value.date().secondsSince2001);
            break;
        case Value::Type::String:
            writeString(out, value.stringValue());
            break;
        case Value::Type::Array:
            writeArray(out, value.array(), depth);
            break;
        case Value::Type::Dictionary:
            writeDictionary(out, value.dictionary(), depth);
            break;
    }
}

Value describeAlert(const AlertView& alert) {
    Value::Array buttons;
    for (const auto& title : alert.buttonTitles()) buttons.emplace_back(title);
    // Buttons are listed by title in their index order, so cancelButtonIndex points into that
    // array.
    return Value::Dictionary{{"title", alert.title()},
                             {"message", alert.message()},
                             {"buttons", std::move(buttons)},
                             {"cancelButtonIndex", alert.cancelButtonIndex()},
                             {"tag", alert.tag()}};
}

}  // namespace

Value ViewDump::describeTree(const View& view) {
    Value::Dictionary entries;
    view.describe(entries);
    Value::Array subviews;
    for (const auto& subview : view.subviews()) subviews.push_back(describeTree(*subview));
    // Set after describe(), so it replaces any "subviews" entry describe() made; recursion goes as
    // deep as the tree.
    entries["subviews"] = std::move(subviews);
    return entries;
}

Value ViewDump::describeAlerts() {
    Value::Array alerts;
    auto& center = AlertCenter::shared();
    // The open alert comes first, then the waiting ones in the center's order; an empty array when
    // there are none.
    if (auto open = center.openAlert()) alerts.push_back(describeAlert(*open));
    for (const auto& waiting : center.waitingAlerts()) alerts.push_back(describeAlert(*waiting));
    return alerts;
}

Value ViewDump::describeWindow(const Window& window) {
    auto root = window.rootViewController();
    // A window without a root controller gets null here.
    return Value::Dictionary{{"rootViewController", root ? Value(root->className()) : Value()},
                             {"window", describeTree(window)},
                             {"alerts", describeAlerts()}};
}

std::string ViewDump::toJson(const Value& value) {
    std::string out;
    writeValue(out, value, 0);
    // The text ends with a newline, so a written file does too.
    out += '\n';
    return out;
}

bool ViewDump::write(const Window& window, const std::string& path) {
    return foundation::FileManager::defaultManager().writeOutputFile(path, toJson(describeWindow(window)));
}

Value ViewDump::rect(Rect r) { return Value::Array{r.x, r.y, r.width, r.height}; }

Value ViewDump::color(Color c) { return Value::Array{c.red(), c.green(), c.blue(), c.alpha()}; }

Value ViewDump::font(const Font& f) { return Value::Dictionary{{"name", f.fontName()}, {"size", f.pointSize()}}; }

Value ViewDump::transform(const AffineTransform& t) { return Value::Array{t.a, t.b, t.c, t.d, t.tx, t.ty}; }

std::string ViewDump::alignmentName(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return "center";
        case TextAlignment::Right:
            return "right";
        // Left shares the fallback return below with any unlisted value.
        case TextAlignment::Left:
            break;
    }
    return "left";
}

}  // namespace ui
