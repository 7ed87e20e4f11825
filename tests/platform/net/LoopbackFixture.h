#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackServer.h"

// The certificates of data/make-certificates.sh, made once per test program in a temporary
// folder that goes at exit. Also keeps a Qt application object for the network's threads.
class TestCertificates {
public:
    static const TestCertificates& shared();

    bool made() const { return made_; }
    std::string path(const std::string& file) const { return folder_ + '/' + file; }
    std::string contents(const std::string& file) const;

    // A server presenting "<name>.pem" with the shared key.
    std::unique_ptr<net::LoopbackServer> serve(const std::string& name,
                                               net::LoopbackServer::Handler handler) const;

private:
    TestCertificates();
    ~TestCertificates();

    std::string folder_;
    bool made_ = false;
};

// What a request ended with: at most one of the two is set.
struct Outcome {
    std::optional<foundation::Value> object;
    std::optional<net::HttpError> error;
    bool done() const { return object || error; }
};

// Installs a manual main loop for the test's duration and drives it while waiting.
class MainLoopFixture {
public:
    MainLoopFixture();
    ~MainLoopFixture();

    // Handlers that fill the outcome, for client.get or client.post.
    static net::HttpClient::Success recordSuccess(const std::shared_ptr<Outcome>& outcome);
    static net::HttpClient::Failure recordFailure(const std::shared_ptr<Outcome>& outcome);

    // Runs the loop's queued blocks until done() holds; false after 10 seconds of real time.
    bool runUntil(const std::function<bool()>& done);

    foundation::ManualRunLoop loop;
};
