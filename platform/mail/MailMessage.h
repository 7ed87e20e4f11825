#pragma once

#include <string>
#include <vector>

namespace mail {

// A message as the text of an .eml file (RFC 5322, CRLF line ends). Header fields never carry a
// line break of their own (one in a subject or address becomes a space), and a subject outside
// ASCII is encoded as UTF-8 words; the body is sent as 8-bit UTF-8 text.
struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    bool isHTML = false;
    double date = 0;  // seconds since 1970

    std::string text() const;
    // "Tue, 04 Mar 2025 10:05:00 +0000", in English whatever the locale.
    static std::string formatDate(double secondsSince1970);
};

}  // namespace mail
