/*
 * Checks how certificate names are matched against a host: matchHost picks which names count,
 * matchDnsName compares host-name patterns with wildcards, and matchAddress compares IP addresses.
 * A CertificateNames is built from three lists, host names, addresses and common names, as the
 * case descriptions show. Any alternative name at all means the common name is ignored. Strings
 * built with the s and sv literals keep their embedded NUL bytes, and every such case must fail to
 * match.
 */
#include "platform/net/CertificateNames.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using net::CertificateNames;
using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(CertificateNames, alternativeNamesSilenceTheCommonName) {
    struct Case {
        const char* name;
        CertificateNames names;
        std::string_view host;
        bool matches;
    };
    // In the first three rows a common name that would match is ignored because an alternative
    // name exists. Host names and addresses never stand in for each other, and letter case and a
    // trailing dot don't matter.
    const Case cases[] = {
        {"other hosts beside a matching common name",
         {{"elsewhere.invalid"}, {"127.0.0.2"}, {"127.0.0.1"}},
         "127.0.0.1",
         false},
        {"an other address beside a matching common name", {{}, {"10.0.0.1"}, {"example.com"}}, "example.com", false},
        {"an other host name beside a matching common name",
         {{"example.org"}, {}, {"example.com"}},
         "example.com",
         false},
        {"a matching address beside other names",
         {{"elsewhere.invalid"}, {"127.0.0.2", "127.0.0.1"}, {}},
         "127.0.0.1",
         true},
        {"a matching host name", {{"elsewhere.invalid", "Example.COM."}, {}, {}}, "example.com", true},
        {"no alternative names: the common name", {{}, {}, {"127.0.0.1"}}, "127.0.0.1", true},
        {"no alternative names: a wildcard common name", {{}, {}, {"*.example.com"}}, "www.example.com", true},
        {"no alternative names: an other common name", {{}, {}, {"example.org"}}, "example.com", false},
        {"nothing at all", {}, "example.com", false},
        {"a host name in place of an address", {{"127.0.0.1"}, {}, {}}, "127.0.0.1", false},
        {"an address in place of a host name", {{}, {"127.0.0.1"}, {}}, "localhost", false},
        {"a common name holding a NUL after an address", {{}, {}, {"127.0.0.1\0.evil.test"s}}, "127.0.0.1", false},
        {"a common name holding a NUL after a host name", {{}, {}, {"example.com\0.evil.test"s}}, "example.com", false},
        {"a host holding a NUL under a wildcard", {{"*.example.com"}, {}, {}}, "www\0.example.com"sv, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.names.matchHost(c.host), c.matches) << c.name;
}

TEST(CertificateNames, wildcardStandsForExactlyOneWholeFirstLabel) {
    struct Case {
        std::string_view pattern;
        std::string_view host;
        bool matches;
    };
    // The wildcard must be the whole first label and cover exactly one label, never the bare
    // parent. A pattern with only one label after the wildcard, such as *.com, matches nothing,
    // and address-shaped patterns take no wildcard.
    const Case cases[] = {
        {"*.example.com", "www.example.com", true},
        {"*.example.com", "WWW.Example.Com.", true},
        {"*.example.com", "example.com", false},
        {"*.example.com", "a.b.example.com", false},
        {"*.example.com", ".example.com", false},
        {"*.com", "example.com", false},
        {"w*.example.com", "www.example.com", false},
        {"www.*.com", "www.example.com", false},
        {"*.*.example.com", "a.b.example.com", false},
        {"*.0.0.1", "127.0.0.1", false},
        {"example.com", "example.com.", true},
        {"", "", false},
        // A NUL in either name ends neither the comparison nor the match: it never matches.
        {"*.example.com", "www\0.example.com"sv, false},
        {"example.com\0"sv, "example.com\0"sv, false},
        {"www\0.example.com"sv, "www\0.example.com"sv, false},
        {"*.example.com\0"sv, "www.example.com\0"sv, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CertificateNames::matchDnsName(c.pattern, c.host), c.matches) << c.pattern << " for " << c.host;
}

TEST(CertificateNames, addressesCompareByValueInTheirPlainForms) {
    struct Case {
        std::string_view address;
        std::string_view host;
        bool matches;
    };
    // Addresses are parsed and compared as values, so the full IPv6 form equals ::1. Shortened
    // IPv4, bracketed, IPv4-mapped and non-address forms all fail.
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.2", false},
        {"127.1", "127.0.0.1", false},
        {"0:0:0:0:0:0:0:1", "::1", true},
        {"::1", "[::1]", false},
        {"::ffff:127.0.0.1", "127.0.0.1", false},
        {"localhost", "localhost", false},
        {"127.0.0.1\0.evil.test"sv, "127.0.0.1", false},
        {"127.0.0.1", "127.0.0.1\0.evil.test"sv, false},
        {"127.0.0.1\0"sv, "127.0.0.1\0"sv, false},
        {"::1\0::2"sv, "::1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CertificateNames::matchAddress(c.address, c.host), c.matches) << c.address << " for " << c.host;
}

}  // namespace
