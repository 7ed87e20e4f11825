#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace net {

// The names a server certificate presents, and whether they name the host a request went to.
//
// A certificate with any host name or address among its subject alternative names is judged by
// those alone; its common name counts only when it has none (RFC 6125, 6.4.4), so a certificate
// made out for other hosts never passes on a common name that happens to match. A host name
// matches a name equal to it in any letter case, or a name whose whole first label is "*"
// standing for exactly one label of the host, above at least two labels ("*.example.com"). An
// address (IPv4, or IPv6 without brackets) matches only an equal address. A name or host holding
// a NUL never matches.
struct CertificateNames {
    std::vector<std::string> dnsNames;     // subject alternative names of type DNS
    std::vector<std::string> ipAddresses;  // subject alternative names of type IP, as text
    std::vector<std::string> commonNames;  // the subject's common names

    // host in its ASCII form (an international name in its "xn--" spelling).
    bool matchHost(std::string_view host) const;

    static bool matchDnsName(std::string_view pattern, std::string_view host);
    static bool matchAddress(std::string_view address, std::string_view host);
};

}  // namespace net
