#include "settings/PaneAddresses.h"

#include <algorithm>
#include <cctype>

using foundation::Value;

namespace {

bool isHostName(const std::string& host) {
    return !host.empty() && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

// Printable ASCII only: no blank, control character or line break reaches a URL or a header.
bool isPrintableWord(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

// An https address whose authority is a plain host name: no user part that would make the
// address name another host ("https://trusted.example@other.example/").
bool isHttpsUrl(const std::string& text) {
    static const std::string scheme = "https://";
    if (text.compare(0, scheme.size(), scheme) != 0 || !isPrintableWord(text)) return false;
    const std::size_t hostEnd = text.find_first_of("/?#", scheme.size());
    return isHostName(text.substr(scheme.size(), hostEnd - scheme.size()));
}

// One bare address, local@host: nothing a mail header would read as a second recipient, a
// display name or a line break.
bool isMailAddress(const std::string& text) {
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
    const std::string local = text.substr(0, at);
    return isPrintableWord(local) && local.find_first_of(",;:<>\"()[]\\") == std::string::npos &&
           isHostName(text.substr(at + 1));
}

std::string stringOrEmpty(const Value& value) { return value.isString() ? value.stringValue() : std::string(); }

PaneAddresses::DonationPages donationPages(const Value& list) {
    PaneAddresses::DonationPages pages;
    const Value::Array& entries = list.array();
    for (std::size_t i = 0; i < pages.size() && i < entries.size(); ++i) {
        const std::string page = stringOrEmpty(entries[i]);
        if (isHttpsUrl(page)) pages[i] = page;
    }
    return pages;
}

}  // namespace

PaneAddresses PaneAddresses::fromInfoDictionary(const Value& info) {
    PaneAddresses addresses;
    const std::string host = stringOrEmpty(info[webHostKey]);
    if (isHostName(host)) addresses.webHost = host;
    addresses.euroPages = donationPages(info[euroPagesKey]);
    addresses.dollarPages = donationPages(info[dollarPagesKey]);
    const std::string support = stringOrEmpty(info[supportAddressKey]);
    if (isMailAddress(support)) addresses.supportAddress = support;
    return addresses;
}

std::string PaneAddresses::donationPage(const DonationPages& pages, long index) {
    if (index < 1 || index > static_cast<long>(pages.size())) return {};
    return pages[static_cast<std::size_t>(index - 1)];
}

std::string PaneAddresses::pageUrl(const std::string& path) const {
    return webHost.empty() ? std::string() : "https://" + webHost + path;
}
