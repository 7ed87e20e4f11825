/*
 * Drives net::HttpClient against loopback TLS servers and checks what its handlers receive and
 * where they run. Each test starts a server with certificates.serve and a canned answer, sends a
 * request through a pinned client, then either pumps the manual main loop with main.runUntil or
 * uses the get and post helpers. It then inspects the resulting Outcome and the requests the
 * server recorded. Handlers run only once the main loop is pumped, so the asynchronous tests keep
 * their Outcome in a shared_ptr that outlives the call. Later tests cover the size cap, timeouts,
 * the launch gate, the network thread's lifetime, form encoding and JSON content types.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Json.h"
#include "platform/foundation/LaunchGate.h"
#include "platform/net/HttpClient.h"
#include "platform/qt/QtNetworkThread.h"
#include "platform/qt/QtRunLoop.h"
#include "tests/support/LoopbackFixture.h"

namespace {

using Kind = net::HttpError::Kind;
using Response = net::LoopbackServer::Response;

// Wraps text as a bytes Value so that raw-data answers compare byte for byte with the expected
// body.
foundation::Value bytes(const std::string& text) {
    return foundation::Value(foundation::Value::Bytes(text.begin(), text.end()));
}

// Adds one helper to LoopbackTest that serves an oversized body, so the size-cap test and the
// discard test share a single setup.
class HttpClientTest : public LoopbackTest {
protected:
    // 64 KiB is the cap both size tests set; the 4 MiB answer is 64 times that, so it is far over
    // the cap.
    static constexpr std::size_t cap = 64 * 1024;

    // A 4 MiB answer to a client capped at 64 KiB, its length announced or not.
    Outcome getHugeAnswer(net::HttpClient::ResponseSerialization serialization, bool announced) {
        net::HttpClient client = pinnedClient();
        client.responseSerialization = serialization;
        client.maximumResponseSize = cap;
        Response huge{200, "application/octet-stream", std::string(4 * 1024 * 1024, 'x')};
        // Selects which of the two cases the cap must cover: a body whose length is declared up
        // front, or one whose length is known only when it ends.
        huge.announcesLength = announced;
        const auto server = certificates.serve("server", answer(huge));
        return get(client, server->url("/"));
    }
};

TEST_F(HttpClientTest, pinnedServerAnswersGetWithParsedJsonOnTheMainThread) {
    const auto server =
        certificates.serve("server", answer({200, "application/json; charset=utf-8", R"({"beta":[{"id":12}]})"}));
    // The handlers capture this pointer by value, so the record lives as long as the client holds
    // them.
    auto outcome = std::make_shared<Outcome>();
    // Filled in by the success handler and later compared with the test thread, which is the
    // thread that pumps the main loop.
    std::thread::id handlerThread;
    pinnedClient().get(
        server->url("/notifications/feed.json"),
        [&, outcome](const foundation::Value& object) {
            handlerThread = std::this_thread::get_id();
            outcome->object = object;
        },
        MainLoopFixture::recordFailure(outcome));
    // Nothing completes until the manual loop is pumped; runUntil returns false if 10 seconds pass
    // first.
    ASSERT_TRUE(main.runUntil([&] { return outcome->done(); }));

    ASSERT_TRUE(outcome->object) << outcome->error->description;
    EXPECT_EQ(*outcome->object, *foundation::Json::parse(R"({"beta":[{"id":12}]})"));
    // Shows that the handler ran on the loop-pumping thread and not on a network thread.
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].method, "GET");
    EXPECT_EQ(server->requests()[0].path, "/notifications/feed.json");
}

TEST_F(HttpClientTest, postSendsTheFieldsFormEncodedAndHandsBackRawData) {
    const auto server = certificates.serve("server", answer({200, "text/html", "stored"}));
    net::HttpClient client = pinnedClient();
    // data mode returns the body as bytes without parsing; the default mode refuses text/html, as
    // answersOutsideTheContractFail shows.
    client.responseSerialization = net::HttpClient::ResponseSerialization::data;
    const Outcome outcome = post(client, server->url("/V1/upload.php"),
                                 {{"device", "iPhone7,2"}, {"note", "a b&c=d/\xC3\xA9"}, {"empty", ""}});

    ASSERT_TRUE(outcome.object) << outcome.error->description;
    EXPECT_EQ(*outcome.object, bytes("stored"));
    ASSERT_EQ(server->requests().size(), 1u);
    const net::LoopbackServer::Request received = server->requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/V1/upload.php");
    EXPECT_EQ(received.headers.at("content-type"), "application/x-www-form-urlencoded");
    // Worked encoding: the comma becomes %2C, space %20, & %26, = %3D and / %2F, and each
    // non-ASCII byte is escaped separately. An empty value keeps its key and equals sign, and the
    // pairs stay in the order given.
    EXPECT_EQ(received.body, "device=iPhone7%2C2&note=a%20b%26c%3Dd%2F%C3%A9&empty=");
}

TEST_F(HttpClientTest, requestHandedOverFromAnotherThreadCompletesOnTheMainLoop) {
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    auto outcome = std::make_shared<Outcome>();
    // The thread issues the request and is joined before the loop runs, so the handlers can only
    // fire from the main loop and never on the issuing thread.
    std::thread([&] {
        pinnedClient().get(server->url("/"), MainLoopFixture::recordSuccess(outcome),
                           MainLoopFixture::recordFailure(outcome));
    }).join();

    EXPECT_FALSE(outcome->done()) << "handlers must wait for the main loop";
    ASSERT_TRUE(main.runUntil([&] { return outcome->done(); }));
    EXPECT_TRUE(outcome->object);
}

TEST_F(HttpClientTest, requestsWaitBehindTheLaunchGateAndTheNetworkThreadEndsWhenNoneIsLeft) {
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    // The network thread is stopped and the gate closed first, so the test can see that a request
    // alone does not start the thread.
    net::QtNetworkThread::stop();
    foundation::LaunchGate::close();
    auto outcome = std::make_shared<Outcome>();
    pinnedClient().get(server->url("/"), MainLoopFixture::recordSuccess(outcome),
                       MainLoopFixture::recordFailure(outcome));
    EXPECT_FALSE(net::QtNetworkThread::isRunning()) << "no network before the first frame";
    // The waiting request already counts as in flight, even though nothing has been sent yet.
    EXPECT_EQ(net::HttpClient::requestsInFlight(), 1u);

    // Opening the gate is what lets the queued request reach the network thread and the server.
    foundation::LaunchGate::open();
    ASSERT_TRUE(main.runUntil([&] { return outcome->done(); }));
    EXPECT_TRUE(outcome->object);
    EXPECT_EQ(server->requests().size(), 1u);
    // Polled rather than checked once, because the thread need not have ended yet when the handler
    // ran.
    EXPECT_TRUE(main.runUntil([] { return !net::QtNetworkThread::isRunning(); }))
        << "the thread ends once its last request has ended";

    const Outcome again = get(pinnedClient(), server->url("/"));
    EXPECT_TRUE(again.object) << "a later request starts it again";
}

TEST_F(HttpClientTest, waitingUntilIdleLeavesTheHandlersQueuedOnTheMainLoop) {
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    auto first = std::make_shared<Outcome>();
    auto second = std::make_shared<Outcome>();
    pinnedClient().get(server->url("/"), MainLoopFixture::recordSuccess(first), MainLoopFixture::recordFailure(first));
    // Pinning a different authority makes this request fail while the first one succeeds, so both
    // a success and a failure are left waiting on the loop.
    pinnedClient("other-ca.pem")
        .get(server->url("/"), MainLoopFixture::recordSuccess(second), MainLoopFixture::recordFailure(second));
    EXPECT_EQ(net::HttpClient::requestsInFlight(), 2u);

    // waitUntilIdle waits for the network work to finish but does not run the main loop, which is
    // why neither outcome is set afterwards.
    ASSERT_TRUE(net::HttpClient::waitUntilIdle(10.0));
    EXPECT_EQ(net::HttpClient::requestsInFlight(), 0u);
    EXPECT_FALSE(first->done() || second->done());
    // One pass over the queued blocks delivers both handlers.
    main.loop.runPending();
    EXPECT_TRUE(first->object);
    EXPECT_TRUE(second->error);
}

TEST_F(HttpClientTest, answersOutsideTheContractFail) {
    // One canned answer and the error it must cause; statusCode must carry the HTTP status even
    // when the fault is in the content type or the body.
    struct Case {
        Response response;
        Kind kind;
        int statusCode;
    };
    // A JSON answer must have a 2xx status, one of the JSON content types and a body that parses
    // to more than a bare value. A redirect without a location, application/jsonp, truncated JSON,
    // an empty body and a lone number all fail.
    const Case cases[] = {
        {{404, "application/json", "{}"}, Kind::status, 404},
        {{500, "application/json", "{}"}, Kind::status, 500},
        {{302, "application/json", ""}, Kind::status, 302},  // a redirect without a location
        {{200, "text/html", "{}"}, Kind::contentType, 200},
        {{200, "", "{}"}, Kind::contentType, 200},
        {{200, "application/jsonp", "{}"}, Kind::contentType, 200},
        {{200, "application/json", "{\"beta\": [1,"}, Kind::malformed, 200},
        {{200, "application/json", ""}, Kind::malformed, 200},
        {{200, "application/json", "42"}, Kind::malformed, 200},
    };
    for (const Case& c : cases) {
        const auto server = certificates.serve("server", answer(c.response));
        const Outcome outcome = get(pinnedClient(), server->url("/"));
        // Names the case in failure messages, because every case runs inside this one test.
        const std::string label =
            std::to_string(c.response.status) + " " + c.response.contentType + " " + c.response.body;
        // An accepted answer is reported and skipped, so the loop goes on to the remaining cases.
        if (!outcome.error) {
            ADD_FAILURE() << label << ": accepted";
            continue;
        }
        EXPECT_EQ(outcome.error->kind, c.kind) << label << ": " << outcome.error->description;
        EXPECT_EQ(outcome.error->statusCode, c.statusCode) << label;
    }
}

TEST_F(HttpClientTest, answersOverTheSizeCapAreCutOffWhetherAnnouncedOrNot) {
    // Both ways of learning the length must end in tooLarge.
    for (const bool announced : {true, false}) {
        const Outcome outcome = getHugeAnswer(net::HttpClient::ResponseSerialization::data, announced);
        ASSERT_TRUE(outcome.error) << "announced " << announced;
        EXPECT_EQ(outcome.error->kind, Kind::tooLarge) << "announced " << announced;
    }
    net::HttpClient client = pinnedClient();
    client.responseSerialization = net::HttpClient::ResponseSerialization::data;
    client.maximumResponseSize = cap;
    // A body of exactly cap bytes, 65536, is still accepted, so the limit is inclusive.
    const std::string exactly(cap, 'y');
    const auto server = certificates.serve("server", answer({200, "text/plain", exactly}));
    const Outcome atTheCap = get(client, server->url("/"));
    ASSERT_TRUE(atTheCap.object);
    EXPECT_EQ(atTheCap.object->data().size(), exactly.size());
}

TEST_F(HttpClientTest, discardedAnswersHaveNoSizeCapButMustEndWithinTheTimeout) {
    for (const bool announced : {true, false}) {
        // Discarded mode drops the body, so the 4 MiB answer succeeds with a null Value even
        // though getHugeAnswer set the 64 KiB cap.
        const Outcome outcome = getHugeAnswer(net::HttpClient::ResponseSerialization::discarded, announced);
        ASSERT_TRUE(outcome.object) << "announced " << announced << ": " << outcome.error->description;
        EXPECT_TRUE(outcome.object->isNull()) << "announced " << announced;
    }
    net::HttpClient client = pinnedClient();
    client.responseSerialization = net::HttpClient::ResponseSerialization::discarded;
    // The status check still applies when the body is discarded.
    const auto refusing = certificates.serve("server", answer({500, "text/html", "busy"}));
    const Outcome refused = get(client, refusing->url("/"));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind, Kind::status);

    // A body that never ends; discarded mode has no size cap, so only the one-second timeout can
    // stop it.
    Response endless{200, "text/plain", std::string(16 * 1024, 'z')};
    endless.repeatsBody = true;
    const auto server = certificates.serve("server", answer(endless));
    client.timeoutInterval = 1.0;
    const Outcome cut = get(client, server->url("/"));
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->kind, Kind::timedOut) << cut.error->description;
}

TEST_F(HttpClientTest, serverThatNeverAnswersFailsAfterTheTimeout) {
    Response silent;
    // The server takes the request but sends nothing back; the request count at the end confirms
    // the request arrived.
    silent.answers = false;
    const auto server = certificates.serve("server", answer(silent));
    net::HttpClient client = pinnedClient();
    client.timeoutInterval = 1.0;
    const Outcome outcome = get(client, server->url("/"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, Kind::timedOut);
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(HttpClientTest, completesOnTheQtEventLoopWhenThatIsTheMainLoop) {
    const auto server = certificates.serve("server", answer({200, "application/json", "[]"}));
    // A Qt run loop becomes the main loop in place of the manual one, so the completion has to
    // come through Qt's event loop.
    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    std::optional<foundation::Value> object;
    pinnedClient().get(
        server->url("/"),
        [&](const foundation::Value& answer) {
            object = answer;
            // Both handlers quit, so run() returns as soon as either one fires.
            loop.quit();
        },
        [&](const net::HttpError&) { loop.quit(); });
    loop.quitAfter(10.0);  // a bound, not a measurement
    loop.run();
    // Puts back the fixture's manual loop, which the fixture installed as main loop for the whole
    // test.
    foundation::RunLoop::setMain(&main.loop);
    // The [] answer must equal an empty Array Value; object stays empty if the failure handler or
    // the 10-second bound ended the loop.
    EXPECT_EQ(object, foundation::Value(foundation::Value::Array{}));
}

// Only -._~ and alphanumerics pass through; + becomes %2B and % becomes %25. Bytes are written in
// uppercase hex, so 0xFF gives %FF, and an empty list gives an empty string.
TEST(HttpClient, formEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(net::HttpClient::formEncoded({}), "");
    EXPECT_EQ(net::HttpClient::formEncoded({{"a", "1"}, {"b", ""}}), "a=1&b=");
    EXPECT_EQ(net::HttpClient::formEncoded({{"x y", "-._~+%"}}), "x%20y=-._~%2B%25");
    EXPECT_EQ(net::HttpClient::formEncoded({{"t", std::string("\x00\xff", 2)}}), "t=%00%FF");
}

// Case and surrounding spaces are ignored and anything after a semicolon is dropped, but the name
// itself must match one of the three exactly. Longer names, suffixed names, a bare json and a JSON
// name appearing only in the parameters are all refused.
TEST(HttpClient, jsonContentTypesAreTheThreeNamesWithOrWithoutParameters) {
    for (const char* type : {"application/json", "text/json", "text/javascript", "application/json; charset=utf-8",
                             " Application/JSON ;q=1"})
        EXPECT_TRUE(net::HttpClient::isJsonContentType(type)) << type;
    for (const char* type :
         {"", "text/html", "application/jsonp", "application/json-seq", "json", "text/plain; application/json"})
        EXPECT_FALSE(net::HttpClient::isJsonContentType(type)) << type;
}

}  // namespace
