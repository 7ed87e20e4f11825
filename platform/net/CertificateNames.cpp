#include "platform/net/CertificateNames.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace net {
namespace {

struct Address {
    int family = 0;
    std::array<unsigned char, 16> bytes{};
    bool operator==(const Address&) const = default;
};

// A NUL ends a name for C string functions but not for a certificate's length-counted fields, so
// "127.0.0.1\0.evil.test" would read as the address; a name holding one names nothing.
bool holdsNul(std::string_view name) { return name.find('\0') != std::string_view::npos; }

// Only the plain forms: four decimal parts for IPv4 ("127.1" is no address), IPv6 without brackets.
std::optional<Address> parseAddress(std::string_view text) {
    if (holdsNul(text)) return std::nullopt;
    const std::string terminated(text);
    Address address;
    for (const int family : {AF_INET, AF_INET6}) {
        if (::inet_pton(family, terminated.c_str(), address.bytes.data()) == 1) {
            address.family = family;
            return address;
        }
    }
    return std::nullopt;
}

std::string_view withoutFinalDot(std::string_view name) {
    if (name.ends_with('.')) name.remove_suffix(1);
    return name;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool CertificateNames::matchHost(std::string_view host) const {
    const auto namesHost = [host](const std::string& name) {
        return matchAddress(name, host) || matchDnsName(name, host);
    };
    if (dnsNames.empty() && ipAddresses.empty()) return std::any_of(commonNames.begin(), commonNames.end(), namesHost);
    return std::any_of(ipAddresses.begin(), ipAddresses.end(),
                       [host](const std::string& address) { return matchAddress(address, host); }) ||
           std::any_of(dnsNames.begin(), dnsNames.end(),
                       [host](const std::string& name) { return matchDnsName(name, host); });
}

bool CertificateNames::matchDnsName(std::string_view pattern, std::string_view host) {
    pattern = withoutFinalDot(pattern);
    host = withoutFinalDot(host);
    if (pattern.empty() || host.empty() || holdsNul(pattern) || holdsNul(host) || parseAddress(host)) return false;
    if (!pattern.starts_with("*."))
        return pattern.find('*') == std::string_view::npos && equalsIgnoringCase(pattern, host);
    const std::string_view parent = pattern.substr(1);  // ".example.com"
    const std::size_t firstDot = host.find('.');
    if (parent.find('*') != std::string_view::npos || std::count(parent.begin(), parent.end(), '.') < 2 ||
        firstDot == 0 || firstDot == std::string_view::npos)
        return false;
    return equalsIgnoringCase(host.substr(firstDot), parent);
}

bool CertificateNames::matchAddress(std::string_view address, std::string_view host) {
    const std::optional<Address> presented = parseAddress(address);
    return presented && presented == parseAddress(host);
}

}  // namespace net
