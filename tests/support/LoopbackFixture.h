#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

// The certificates of tests/platform/net/data/make-certificates.sh, made once per test program in a
// temporary folder that goes at exit. Also keeps a Qt application object for the network's threads.
class TestCertificates {
public:
    static const TestCertificates& shared();

    bool made() const { return made_; }
    std::string path(const std::string& file) const { return folder_.pathOf(file); }
    std::string contents(const std::string& file) const;

    // A server presenting "<name>.pem" with the shared key.
    std::unique_ptr<net::LoopbackServer> serve(const std::string& name, net::LoopbackServer::Handler handler) const;

private:
    TestCertificates();

    TemporaryFolder folder_;
    bool made_ = false;
};

// What a request ended with: at most one of the two is set.
struct Outcome {
    std::optional<foundation::Value> object;
    std::optional<net::HttpError> error;
    bool done() const { return object || error; }
};

// Every global at its launch value and a manual main loop installed for the test's duration; drives
// the loop while waiting.
class MainLoopFixture {
public:
    MainLoopFixture();

    // Handlers that fill the outcome, for client.get or client.post.
    static net::HttpClient::Success recordSuccess(const std::shared_ptr<Outcome>& outcome);
    static net::HttpClient::Failure recordFailure(const std::shared_ptr<Outcome>& outcome);

    // Runs the loop's queued blocks until done() holds; false after 10 seconds of real time.
    bool runUntil(const std::function<bool()>& done);

    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
};

// A test with the certificates made, a manual main loop installed and pinned requests at hand.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The settings the app uses: the given file's certificate as the only trust anchor, invalid
    // certificates refused, chain validation off.
    net::HttpClient pinnedClient(const std::string& pinnedFile = "ca.cer") const;
    // Run a request to its end (10 seconds at most).
    Outcome get(const net::HttpClient& client, const std::string& url);
    Outcome post(const net::HttpClient& client, const std::string& url, const net::HttpClient::Parameters& parameters);
    // A server handler that always gives response.
    static net::LoopbackServer::Handler answer(net::LoopbackServer::Response response);

    const TestCertificates& certificates = TestCertificates::shared();
    MainLoopFixture main;
};
