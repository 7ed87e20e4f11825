#include "platform/mail/MailMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace mail {

namespace {

std::string oneLine(const std::string& text) {
    std::string line = text;
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return line;
}

bool isAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned chunk = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            chunk = chunk << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) out += k <= count ? digits[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string encodedSubject(const std::string& subject) {
    const std::string line = oneLine(subject);
    return isAscii(line) ? line : "=?UTF-8?B?" + base64(line) + "?=";
}

std::string withCrlf(const std::string& body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) out += '\r';
        out += body[i];
    }
    return out;
}

std::string joined(const std::vector<std::string>& addresses) {
    std::string list;
    for (const std::string& address : addresses) list += (list.empty() ? "" : ", ") + oneLine(address);
    return list;
}

}  // namespace

std::string MailMessage::formatDate(double secondsSince1970) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::isfinite(secondsSince1970) ? static_cast<std::time_t>(secondsSince1970) : 0;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday % 7], utc.tm_mday,
                  months[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string MailMessage::text() const {
    std::string out;
    if (!from.empty()) out += "From: " + oneLine(from) + "\r\n";
    out += "To: " + joined(to) + "\r\n";
    out += "Subject: " + encodedSubject(subject) + "\r\n";
    out += "Date: " + formatDate(date) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += std::string("Content-Type: ") + (isHTML ? "text/html" : "text/plain") + "; charset=utf-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    return out + withCrlf(body);
}

}  // namespace mail
