/*
 * Helpers for network tests against a local TLS server. They provide certificates made once by a
 * shell script, a manual main loop that the test drives while it waits, and a base test that
 * builds pinned clients. One Qt application scope, made on first use, serves both the certificates
 * and every fixture. get and post give the client handlers that fill a shared Outcome, then drive
 * the loop until it is done or ten seconds pass.
 */
#include "tests/support/LoopbackFixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/qt/QtRunLoop.h"

namespace {

foundation::QtRunLoop::ApplicationScope& application() {
    // A function-local static: built on the first call, then kept until the program exits.
    static foundation::QtRunLoop::ApplicationScope scope;
    return scope;
}

}  // namespace

TestCertificates::TestCertificates() {
    // Called here too, so the application exists even before any MainLoopFixture is built.
    application();
    const std::string command = std::string("bash '") + AMPORA_SOURCE_DIR +
                                "/tests/platform/net/data/make-certificates.sh' '" + folder_.path() + "'";
    // A nonzero exit status, or a shell that could not run, leaves made_ false, and
    // LoopbackTest::SetUp then fails each test.
    made_ = std::system(command.c_str()) == 0;
}

const TestCertificates& TestCertificates::shared() {
    static TestCertificates certificates;
    return certificates;
}

std::string TestCertificates::contents(const std::string& file) const {
    std::ifstream in(path(file), std::ios::binary);
    // Reads the whole file; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::unique_ptr<net::LoopbackServer> TestCertificates::serve(const std::string& name,
                                                             net::LoopbackServer::Handler handler) const {
    return std::make_unique<net::LoopbackServer>(path(name + ".pem"), path("server.key"), std::move(handler));
}

MainLoopFixture::MainLoopFixture() { application(); }

net::HttpClient::Success MainLoopFixture::recordSuccess(const std::shared_ptr<Outcome>& outcome) {
    // The handler holds the shared_ptr, so the Outcome stays alive for as long as the client keeps
    // the handler.
    return [outcome](const foundation::Value& object) { outcome->object = object; };
}

net::HttpClient::Failure MainLoopFixture::recordFailure(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](const net::HttpError& error) { outcome->error = error; };
}

bool MainLoopFixture::runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Short sleeps between drains give the network's threads time to queue their replies.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        loop.runPending();
    }
    return true;
}

void LoopbackTest::SetUp() { ASSERT_TRUE(certificates.made()) << "the openssl command failed"; }

net::HttpClient LoopbackTest::pinnedClient(const std::string& pinnedFile) const {
    net::HttpClient client;
    client.securityPolicy.pinningMode = net::SecurityPolicy::PinningMode::certificate;
    client.securityPolicy.allowInvalidCertificates = false;
    client.securityPolicy.validatesCertificateChain = false;
    client.securityPolicy.pinnedCertificates = {certificates.contents(pinnedFile)};
    return client;
}

Outcome LoopbackTest::get(const net::HttpClient& client, const std::string& url) {
    auto outcome = std::make_shared<Outcome>();
    client.get(url, MainLoopFixture::recordSuccess(outcome), MainLoopFixture::recordFailure(outcome));
    // EXPECT rather than ASSERT: on a timeout the test goes on with an Outcome whose done() is
    // false.
    EXPECT_TRUE(main.runUntil([&] { return outcome->done(); })) << "no answer within 10 s";
    return *outcome;
}

Outcome LoopbackTest::post(const net::HttpClient& client, const std::string& url,
                           const net::HttpClient::Parameters& parameters) {
    auto outcome = std::make_shared<Outcome>();
    client.post(url, parameters, MainLoopFixture::recordSuccess(outcome), MainLoopFixture::recordFailure(outcome));
    EXPECT_TRUE(main.runUntil([&] { return outcome->done(); })) << "no answer within 10 s";
    return *outcome;
}

net::LoopbackServer::Handler LoopbackTest::answer(net::LoopbackServer::Response response) {
    return [response](const net::LoopbackServer::Request&) { return response; };
}
