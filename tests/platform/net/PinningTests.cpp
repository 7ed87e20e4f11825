/*
 * Checks which TLS servers net::HttpClient accepts under certificate pinning, using loopback
 * servers that present certificates made for these tests. Each case serves a named certificate and
 * requests through a client pinned to a given certificate file. A trusted case must return a
 * parsed answer with exactly one request reaching the server; a refused case must give an
 * untrusted error with no request reaching it. The cases cover DER and PEM pins, pins at any level
 * of the chain, relaxed policies, common-name matching and the policy built from the main bundle's
 * .cer files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/net/HttpClient.h"
#include "tests/support/LoopbackFixture.h"

namespace {

using Kind = net::HttpError::Kind;
using PinningTest = LoopbackTest;

TEST_F(PinningTest, pinnedAuthorityMayBeGivenAsDerOrPem) {
    const auto server = certificates.serve("server", answer({200, "text/json", "[1,2]"}));
    for (const char* file : {"ca.cer", "ca.pem"}) {
        const Outcome outcome = get(pinnedClient(file), server->url("/"));
        EXPECT_TRUE(outcome.object) << file << ": " << outcome.error->description;
    }
}

TEST_F(PinningTest, serversThatThePinnedAuthorityDoesNotVouchForAreRefused) {
    // isListening rules out a server that failed to start, so a refusal here comes from the
    // certificate and not from a dead connection.
    for (const char* certificate : {"other-server", "expired", "wrong-host"}) {
        const auto server = certificates.serve(certificate, answer({200, "application/json", "{}"}));
        ASSERT_TRUE(server->isListening());
        const Outcome outcome = get(pinnedClient(), server->url("/"));
        if (!outcome.error) {
            ADD_FAILURE() << certificate << " was accepted";
            continue;
        }
        EXPECT_EQ(outcome.error->kind, Kind::untrusted) << certificate;
        // The request list stays empty because the connection is refused before any request
        // reaches the server.
        EXPECT_TRUE(server->requests().empty()) << certificate << " received the request";
    }
}

TEST_F(PinningTest, aPinnedCertificateAnchorsTheChainWhereverItSits) {
    struct Case {
        const char* pinned;
        const char* served;
        bool trusted;
    };
    // A pin may sit at the leaf, at an intermediate or at the root authority. The pin does not
    // excuse an expired certificate, a wrong host or an expired intermediate. An intermediate pin
    // also refuses the plain server certificate and the forged one.
    const Case cases[] = {
        {"server.pem", "server", true},
        {"server.pem", "server-with-ca", true},
        {"intermediate.pem", "under-intermediate", true},
        {"ca.cer", "under-intermediate", true},
        {"expired.pem", "expired", false},
        {"wrong-host.pem", "wrong-host", false},
        {"intermediate.pem", "server", false},
        {"intermediate.pem", "forged", false},
        {"expired-intermediate.pem", "under-expired-intermediate", false},
    };
    for (const Case& c : cases) {
        const auto server = certificates.serve(c.served, answer({200, "application/json", "{}"}));
        const Outcome outcome = get(pinnedClient(c.pinned), server->url("/"));
        const std::string label = std::string(c.served) + " pinning " + c.pinned;
        EXPECT_EQ(outcome.object.has_value(), c.trusted) << label;
        EXPECT_EQ(server->requests().size(), c.trusted ? 1u : 0u) << label;
        // Checked only on failure, since a trusted case has no error.
        if (outcome.error) {
            EXPECT_EQ(outcome.error->kind, Kind::untrusted) << label << ": " << outcome.error->description;
        }
    }
}

// Each case breaks one part of the strict policy, and each one, plain http included, must end in
// untrusted rather than reach the server.
TEST_F(PinningTest, policiesThatCannotBeHonouredRefuseEveryRequest) {
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    struct Case {
        const char* name;
        std::function<void(net::HttpClient&)> change;
        std::string url;
    };
    // The same port without TLS, so that the http URL is refused by the policy itself.
    const std::string plainUrl = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    const Case cases[] = {
        {"no pinned certificates", [](net::HttpClient& c) { c.securityPolicy.pinnedCertificates.clear(); },
         server->url("/")},
        {"a pinned file that is no certificate",
         [](net::HttpClient& c) { c.securityPolicy.pinnedCertificates = {"junk"}; }, server->url("/")},
        {"invalid certificates allowed", [](net::HttpClient& c) { c.securityPolicy.allowInvalidCertificates = true; },
         server->url("/")},
        {"no domain-name check", [](net::HttpClient& c) { c.securityPolicy.validatesDomainName = false; },
         server->url("/")},
        {"plain http", [](net::HttpClient&) {}, plainUrl},
    };
    for (const Case& c : cases) {
        net::HttpClient client = pinnedClient();
        c.change(client);
        const Outcome outcome = get(client, c.url);
        if (!outcome.error) {
            ADD_FAILURE() << c.name << ": accepted";
            continue;
        }
        EXPECT_EQ(outcome.error->kind, Kind::untrusted) << c.name;
    }
    // Checked once after all five cases: no client got a request through.
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(PinningTest, commonNameCountsOnlyWhenNoAlternativeNameIsAHostOrAddress) {
    struct Case {
        const char* served;  // all for the common name 127.0.0.1
        bool trusted;
    };
    const Case cases[] = {
        {"cn-beside-other-hosts", false},
        {"cn-only", true},
        {"cn-beside-mail", true},
    };
    for (const Case& c : cases) {
        const auto server = certificates.serve(c.served, answer({200, "application/json", "{}"}));
        const Outcome outcome = get(pinnedClient(), server->url("/"));
        EXPECT_EQ(outcome.object.has_value(), c.trusted) << c.served;
        EXPECT_EQ(server->requests().size(), c.trusted ? 1u : 0u) << c.served;
        if (outcome.error) {
            EXPECT_EQ(outcome.error->kind, Kind::untrusted) << c.served << ": " << outcome.error->description;
        }
    }
}

TEST_F(PinningTest, chainValidationOnWantsEveryServerCertificatePinned) {
    // With chain validation on, a pin of the authority alone is refused; adding the server's own
    // certificate lets the same client through.
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    net::HttpClient client = pinnedClient();
    client.securityPolicy.validatesCertificateChain = true;
    const Outcome onlyAuthority = get(client, server->url("/"));
    ASSERT_TRUE(onlyAuthority.error);
    EXPECT_EQ(onlyAuthority.error->kind, Kind::untrusted);

    client.securityPolicy.pinnedCertificates.push_back(certificates.contents("server.pem"));
    EXPECT_TRUE(get(client, server->url("/")).object);
}

TEST_F(PinningTest, certificatePolicyPinsTheCerFilesAtTheTopOfTheMainBundle) {
    // Saved so the real main bundle can be put back as soon as the policy is built.
    const std::string previous = foundation::Bundle::main().bundlePath();
    const std::filesystem::path bundle = certificates.path("Pinned.app");
    // Only ca.cer sits at the bundle's top level with the .cer extension. The other authority is
    // placed under en.lproj as .cer and at the top as .pem, and the expected pin list shows that
    // both copies are skipped.
    std::filesystem::create_directories(bundle / "en.lproj");
    std::filesystem::copy_file(certificates.path("ca.cer"), bundle / "ca.cer");
    std::filesystem::copy_file(certificates.path("other-ca.pem"), bundle / "en.lproj" / "other.cer");
    std::filesystem::copy_file(certificates.path("other-ca.pem"), bundle / "other.pem");
    foundation::Bundle::setMainPath(bundle.string());

    net::HttpClient client;
    client.securityPolicy = net::SecurityPolicy::policyWithPinningMode(net::SecurityPolicy::PinningMode::certificate);
    // Restored right away, because the policy already holds the pins it read.
    foundation::Bundle::setMainPath(previous);
    // Switched off because, with chain validation on, a pin of the authority alone is refused.
    client.securityPolicy.validatesCertificateChain = false;
    EXPECT_EQ(client.securityPolicy.pinnedCertificates, std::vector<std::string>{certificates.contents("ca.cer")});
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    EXPECT_TRUE(get(client, server->url("/")).object);
    std::filesystem::remove_all(bundle);
}

}  // namespace
