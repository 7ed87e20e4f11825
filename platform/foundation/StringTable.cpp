/*
 * Parses .strings bytes into a key-to-value map in two passes. decode turns the input into UTF-8
 * text: it strips a UTF-8 byte-order mark, converts byte-order-marked UTF-16, and passes anything
 * else through. Reader then walks that text once with a single position. entries drives readEntry,
 * which reads a key, then either ";" or "=" and a value, and on failure entries resynchronises
 * past the next ";" or newline. Strings come from readString, which hands quoted text and its
 * escapes to readQuoted.
 */
#include "platform/foundation/StringTable.h"

#include <cctype>
#include <optional>

namespace foundation {

namespace {

constexpr auto npos = std::string_view::npos;
constexpr char32_t replacementCharacter = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t c) {
    // An out-of-range value or a lone surrogate is written as U+FFFD, so no surrogate is ever
    // encoded. For example, U+20AC takes the three-byte branch: 0xE0|2, 0x80|0x02, 0x80|0x2C gives
    // E2 82 AC.
    if (c > 0x10FFFF || isSurrogate(c)) c = replacementCharacter;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | c >> 6));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | c >> 12));
        out.push_back(char(0x80 | (c >> 6 & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | c >> 18));
        out.push_back(char(0x80 | (c >> 12 & 0x3F)));
        out.push_back(char(0x80 | (c >> 6 & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// UTF-16 after its byte-order mark; an unpaired surrogate becomes U+FFFD, an odd last byte goes.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = std::uint8_t(bytes[i]), second = std::uint8_t(bytes[i + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    std::string text;
    // Starts at 2 to step over the byte-order mark, and reads only while a whole two-byte unit
    // remains.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        // Pairs a high surrogate with the next unit only if that unit is fully present and is a
        // low surrogate. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (isHighSurrogate(unit) && i + 3 < bytes.size() && isLowSurrogate(unitAt(i + 2))) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        }
        appendUtf8(text, unit);
    }
    return text;
}

std::string decode(std::string_view bytes) {
    // Input with no byte-order mark is taken as UTF-8 unchanged.
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes, false);
    if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes, true);
    return std::string(bytes);
}

// Any other character ends a bare word, so a key or value made of such characters must be quoted.
bool isBareCharacter(char c) { return std::isalnum(std::uint8_t(c)) || std::string_view("_$+/:.-").find(c) != npos; }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::map<std::string, std::string> entries() {
        std::map<std::string, std::string> table;
        // Braces and stray semicolons are consumed as single tokens wherever they appear, which is
        // how outer braces are accepted.
        for (skipBlanksAndComments(); pos_ < text_.size(); skipBlanksAndComments()) {
            const char c = text_[pos_];
            if (c == '{' || c == '}' || c == ';') {
                ++pos_;
                continue;
            }
            const std::size_t start = pos_;
            if (!readEntry(table)) {
                // Progress is guaranteed: end is at or after start, so pos_ moves past the failed
                // entry's first character even when readEntry consumed nothing.
                const std::size_t end = text_.find_first_of(";\n", start);
                pos_ = end == npos ? text_.size() : end + 1;
            }
        }
        return table;
    }

private:
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    bool readEntry(std::map<std::string, std::string>& table) {
        std::optional<std::string> key = readString();
        if (!key) return false;
        skipBlanksAndComments();
        if (at(';')) {
            ++pos_;
            table.insert_or_assign(*key, *key);
            return true;
        }
        if (!at('=')) return false;
        ++pos_;
        skipBlanksAndComments();
        std::optional<std::string> value = readString();
        if (!value) return false;
        skipBlanksAndComments();
        if (at(';')) ++pos_;
        table.insert_or_assign(std::move(*key), std::move(*value));
        return true;
    }

    void skipBlanksAndComments() {
        while (pos_ < text_.size()) {
            const std::string_view rest = text_.substr(pos_);
            if (std::isspace(std::uint8_t(rest[0]))) {
                ++pos_;
            } else if (rest.starts_with("/*")) {
                const std::size_t end = text_.find("*/", pos_ + 2);
                pos_ = end == npos ? text_.size() : end + 2;
            } else if (rest.starts_with("//")) {
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    std::optional<std::string> readString() {
        if (at('"')) return readQuoted();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isBareCharacter(text_[pos_])) ++pos_;
        // No bare characters read yields no string, which makes readEntry reject a token such as
        // "=" that starts with anything else.
        if (pos_ == start) return {};
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<std::string> readQuoted() {
        std::string text;
        // The increment skips the opening quote.
        for (++pos_; pos_ < text_.size();) {
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return text;
            }
            if (c == '\\')
                readEscape(text);
            else {
                text.push_back(c);
                ++pos_;
            }
        }
        // An unterminated string makes readEntry fail, and entries then resumes after the next ";"
        // or newline following the entry's start.
        return {};  // unterminated
    }

    void readEscape(std::string& text) {
        ++pos_;
        // A backslash at the very end adds nothing; readQuoted then finds no closing quote.
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_++];
        switch (c) {
            case 'n':
                text.push_back('\n');
                break;
            case 't':
                text.push_back('\t');
                break;
            case 'r':
                text.push_back('\r');
                break;
            case 'U':
            case 'u':
                appendUtf8(text, readUnicodeEscape());
                break;
            default:
                text.push_back(c);
                break;  // \" \\ \' and unknown escapes stand for the character
        }
    }

    // Up to four hex digits after \U; a high surrogate takes a following \U low surrogate along.
    char32_t readUnicodeEscape() {
        // A high surrogate is joined only with a following uppercase \U escape that holds a low
        // surrogate; otherwise pos_ is restored, so that escape is read on its own later. A lone
        // surrogate becomes U+FFFD in appendUtf8. For example, \UD83D\UDE00 gives U+1F600.
        const char32_t unit = readHex();
        if (!isHighSurrogate(unit) || !text_.substr(pos_).starts_with("\\U")) return unit;
        const std::size_t save = pos_;
        pos_ += 2;
        const char32_t low = readHex();
        if (isLowSurrogate(low)) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        pos_ = save;
        return unit;
    }

    char32_t readHex() {
        char32_t value = 0;
        // Stops after four digits or at the first non-hex character, so "\U00e9x" yields U+00E9
        // and leaves "x" as text. With no digits the value is 0.
        for (int digits = 0; digits < 4 && pos_ < text_.size() && std::isxdigit(std::uint8_t(text_[pos_])); ++digits) {
            const char c = char(std::tolower(std::uint8_t(text_[pos_++])));
            value = value * 16 + char32_t(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        return value;
    }

    // A view: the Reader must not outlive the text it was given.
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::map<std::string, std::string> StringTable::parse(std::string_view bytes) {
    // The decoded text is held in a local so the Reader's view stays valid while entries runs.
    const std::string text = decode(bytes);
    return Reader(text).entries();
}

}  // namespace foundation
