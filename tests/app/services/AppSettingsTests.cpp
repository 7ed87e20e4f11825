/*
 * Tests AppSettings' host check, its https URL builder and its check for 32-digit lowercase hex
 * identifiers, each against accepted and rejected examples.
 */
#include <gtest/gtest.h>

#include "app/services/AppSettings.h"

namespace {

TEST(AppSettings, hostsAreNamesOrAddressesWithAnOptionalPort) {
    for (const char* host : {"notices.example.com", "127.0.0.1", "127.0.0.1:8443", "localhost:1", "a-b.example:65535"})
        EXPECT_TRUE(AppSettings::isValidHost(host)) << host;
    // Rejected: a port without a host, an empty port, a port of 0 or above 65535, a leading zero,
    // a path, user info, two ports, a space, a leading hyphen and a scheme.
    for (const char* host :
         {"", ":443", "example.com:", "example.com:0", "example.com:65536", "example.com:08", "example.com/path",
          "user@example.com", "example.com:443:1", "exa mple.com", "-example.com", "https://x"})
        EXPECT_FALSE(AppSettings::isValidHost(host)) << host;
    EXPECT_EQ(AppSettings::httpsUrl("127.0.0.1:8443", "/a.json"), "https://127.0.0.1:8443/a.json");
    // An invalid host gives an empty URL instead of a malformed one.
    EXPECT_EQ(AppSettings::httpsUrl("bad host", "/a.json"), "");
}

TEST(AppSettings, fixedFieldPartsAreThirtyTwoLowercaseHexDigits) {
    EXPECT_TRUE(AppSettings::isHexIdentifier("0123456789abcdef0123456789abcdef"));
    // Strings of 31 or 33 digits, uppercase digits and a non-hex letter are all rejected.
    for (const char* text : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                             "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"})
        EXPECT_FALSE(AppSettings::isHexIdentifier(text)) << text;
}

}  // namespace
