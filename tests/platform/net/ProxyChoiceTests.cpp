/*
 * Table-driven checks of net::ProxyChoice::forRequest, which picks a proxy for a host and scheme
 * from environment variables passed in as a lookup function. Each Case gives a variable map, the
 * request and the expected proxy host, port and kind. The parameterised test compares forRequest's
 * answer with the case and expects no choice for a direct connection.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "platform/net/ProxyChoice.h"

namespace {

using Kind = net::ProxyChoice::Kind;

struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* host;
    const char* scheme;
    // Empty: direct.
    const char* proxyHost;
    int port = 0;
    Kind kind = Kind::http;
};

// Lets gtest name a failing case instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ProxyChoice : public ::testing::TestWithParam<Case> {};

TEST_P(ProxyChoice, comesFromTheEnvironmentAsLinuxProgramsTakeIt) {
    const Case& c = GetParam();
    // Stands in for the process environment, so each case sees only its own map.
    auto variables = [&](const char* name) -> std::optional<std::string> {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? std::nullopt : std::optional(it->second);
    };
    auto choice = net::ProxyChoice::forRequest(c.host, c.scheme, variables);
    if (*c.proxyHost == '\0') {
        EXPECT_FALSE(choice) << "expected no proxy, got " << choice->host;
        return;
    }
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->host, c.proxyHost);
    EXPECT_EQ(choice->port, c.port);
    EXPECT_EQ(choice->kind, c.kind);
}

// Scheme-less values are accepted, socks5 defaults to port 1080, and credentials and paths are
// dropped. http_proxy serves only http and its upper-case form is ignored. no_proxy matches
// suffixes on whole labels, or everything with *. A loopback host, an unknown scheme or a port
// over 65535 means no proxy.
const Case cases[] = {
    {"none", {}, "feed.example", "https", ""},
    {"https", {{"https_proxy", "http://proxy.lan:3128"}}, "feed.example", "https", "proxy.lan", 3128},
    {"upperCaseNoScheme", {{"HTTPS_PROXY", "proxy.lan:8080"}}, "feed.example", "https", "proxy.lan", 8080},
    {"allProxySocks", {{"all_proxy", "socks5://sx.lan"}}, "feed.example", "https", "sx.lan", 1080, Kind::socks5},
    {"credentialsAndPath", {{"https_proxy", "http://me:pw@proxy.lan:81/"}}, "feed.example", "https", "proxy.lan", 81},
    {"httpProxyOnlyForHttp", {{"http_proxy", "proxy.lan:3128"}}, "feed.example", "https", ""},
    {"upperCaseHttpIgnored", {{"HTTP_PROXY", "proxy.lan:3128"}}, "feed.example", "http", ""},
    {"noProxySuffix", {{"https_proxy", "p.lan:3128"}, {"no_proxy", "a.org, .example"}}, "feed.example", "https", ""},
    {"noProxyPartialLabel",
     {{"https_proxy", "p.lan:3128"}, {"no_proxy", "ample"}},
     "feed.example",
     "https",
     "p.lan",
     3128},
    {"noProxyStar", {{"https_proxy", "proxy.lan:3128"}, {"NO_PROXY", "*"}}, "feed.example", "https", ""},
    {"loopbackDirect", {{"https_proxy", "proxy.lan:3128"}}, "127.0.0.1", "https", ""},
    {"unknownScheme", {{"https_proxy", "ftp://proxy.lan"}}, "feed.example", "https", ""},
    {"badPort", {{"https_proxy", "proxy.lan:99999"}}, "feed.example", "https", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProxyChoice, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
