#include "platform/net/HttpClient.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace net {
namespace {

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

void appendEncoded(std::string& out, std::string_view text) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) && c < 0x80) {
            out += ch;
        } else {
            out += '%';
            out += hexDigits[c >> 4];
            out += hexDigits[c & 0x0f];
        }
    }
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string HttpClient::formEncoded(const Parameters& parameters) {
    std::string body;
    for (const auto& [name, value] : parameters) {
        if (!body.empty()) body += '&';
        appendEncoded(body, name);
        body += '=';
        appendEncoded(body, value);
    }
    return body;
}

bool HttpClient::isJsonContentType(std::string_view contentType) {
    const std::string_view mediaType = trimmed(contentType.substr(0, contentType.find(';')));
    static constexpr std::array<std::string_view, 3> accepted{"application/json", "text/json", "text/javascript"};
    return std::any_of(accepted.begin(), accepted.end(),
                       [mediaType](std::string_view type) { return equalsIgnoringCase(mediaType, type); });
}

}  // namespace net
