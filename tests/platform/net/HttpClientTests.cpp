#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/qt/QtRunLoop.h"
#include "tests/platform/net/LoopbackFixture.h"

namespace {

using Kind = net::HttpError::Kind;
using Response = net::LoopbackServer::Response;

net::LoopbackServer::Handler answer(Response response)
{
    return [response](const net::LoopbackServer::Request&) { return response; };
}

foundation::Value bytes(const std::string& text)
{
    return foundation::Value(foundation::Value::Bytes(text.begin(), text.end()));
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(certificates.made()) << "the openssl command failed"; }

    // The settings the app uses: the test authority as the only anchor, chain validation off.
    net::HttpClient pinnedClient(const std::string& pinnedFile = "ca.cer") const
    {
        net::HttpClient client;
        client.securityPolicy.pinningMode = net::SecurityPolicy::PinningMode::certificate;
        client.securityPolicy.allowInvalidCertificates = false;
        client.securityPolicy.validatesCertificateChain = false;
        client.securityPolicy.pinnedCertificates = {certificates.contents(pinnedFile)};
        return client;
    }

    Outcome get(const net::HttpClient& client, const std::string& url)
    {
        auto outcome = std::make_shared<Outcome>();
        client.get(url, MainLoopFixture::recordSuccess(outcome), MainLoopFixture::recordFailure(outcome));
        EXPECT_TRUE(main.runUntil([&] { return outcome->done(); })) << "no answer within 10 s";
        return *outcome;
    }

    Outcome post(const net::HttpClient& client, const std::string& url,
                 const net::HttpClient::Parameters& parameters)
    {
        auto outcome = std::make_shared<Outcome>();
        client.post(url, parameters, MainLoopFixture::recordSuccess(outcome),
                    MainLoopFixture::recordFailure(outcome));
        EXPECT_TRUE(main.runUntil([&] { return outcome->done(); })) << "no answer within 10 s";
        return *outcome;
    }

    const TestCertificates& certificates = TestCertificates::shared();
    MainLoopFixture main;
};

TEST_F(HttpClientTest, pinnedServerAnswersGetWithParsedJsonOnTheMainThread)
{
    const auto server = certificates.serve(
        "server", answer({200, "application/json; charset=utf-8", R"({"beta":[{"id":12}]})"}));
    auto outcome = std::make_shared<Outcome>();
    std::thread::id handlerThread;
    pinnedClient().get(
        server->url("/notifications/feed.json"),
        [&, outcome](const foundation::Value& object) {
            handlerThread = std::this_thread::get_id();
            outcome->object = object;
        },
        MainLoopFixture::recordFailure(outcome));
    ASSERT_TRUE(main.runUntil([&] { return outcome->done(); }));

    ASSERT_TRUE(outcome->object) << outcome->error->description;
    EXPECT_EQ(*outcome->object, *foundation::Json::parse(R"({"beta":[{"id":12}]})"));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].method, "GET");
    EXPECT_EQ(server->requests()[0].path, "/notifications/feed.json");
}

TEST_F(HttpClientTest, pinnedAuthorityMayBeGivenAsDerOrPem)
{
    const auto server = certificates.serve("server", answer({200, "text/json", "[1,2]"}));
    for (const char* file : {"ca.cer", "ca.pem"}) {
        const Outcome outcome = get(pinnedClient(file), server->url("/"));
        EXPECT_TRUE(outcome.object) << file << ": " << outcome.error->description;
    }
}

TEST_F(HttpClientTest, postSendsTheFieldsFormEncodedAndHandsBackRawData)
{
    const auto server = certificates.serve("server", answer({200, "text/html", "stored"}));
    net::HttpClient client = pinnedClient();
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
    EXPECT_EQ(received.body, "device=iPhone7%2C2&note=a%20b%26c%3Dd%2F%C3%A9&empty=");
}

TEST_F(HttpClientTest, requestHandedOverFromAnotherThreadCompletesOnTheMainLoop)
{
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    auto outcome = std::make_shared<Outcome>();
    std::thread([&] {
        pinnedClient().get(server->url("/"), MainLoopFixture::recordSuccess(outcome),
                           MainLoopFixture::recordFailure(outcome));
    }).join();

    EXPECT_FALSE(outcome->done()) << "handlers must wait for the main loop";
    ASSERT_TRUE(main.runUntil([&] { return outcome->done(); }));
    EXPECT_TRUE(outcome->object);
}

TEST_F(HttpClientTest, serversThatThePinnedAuthorityDoesNotVouchForAreRefused)
{
    for (const char* certificate : {"other-server", "expired", "wrong-host"}) {
        const auto server = certificates.serve(certificate, answer({200, "application/json", "{}"}));
        ASSERT_TRUE(server->isListening());
        const Outcome outcome = get(pinnedClient(), server->url("/"));
        if (!outcome.error) {
            ADD_FAILURE() << certificate << " was accepted";
            continue;
        }
        EXPECT_EQ(outcome.error->kind, Kind::untrusted) << certificate;
        EXPECT_TRUE(server->requests().empty()) << certificate << " received the request";
    }
}

TEST_F(HttpClientTest, policiesThatCannotBeHonouredRefuseEveryRequest)
{
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    struct Case {
        const char* name;
        std::function<void(net::HttpClient&)> change;
        std::string url;
    };
    const std::string plainUrl = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    const Case cases[] = {
        {"no pinned certificates", [](net::HttpClient& c) { c.securityPolicy.pinnedCertificates.clear(); }, server->url("/")},
        {"a pinned file that is no certificate", [](net::HttpClient& c) { c.securityPolicy.pinnedCertificates = {"junk"}; }, server->url("/")},
        {"invalid certificates allowed", [](net::HttpClient& c) { c.securityPolicy.allowInvalidCertificates = true; }, server->url("/")},
        {"no domain-name check", [](net::HttpClient& c) { c.securityPolicy.validatesDomainName = false; }, server->url("/")},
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
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(HttpClientTest, chainValidationOnWantsEveryServerCertificatePinned)
{
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    net::HttpClient client = pinnedClient();
    client.securityPolicy.validatesCertificateChain = true;
    const Outcome onlyAuthority = get(client, server->url("/"));
    ASSERT_TRUE(onlyAuthority.error);
    EXPECT_EQ(onlyAuthority.error->kind, Kind::untrusted);

    client.securityPolicy.pinnedCertificates.push_back(certificates.contents("server.pem"));
    EXPECT_TRUE(get(client, server->url("/")).object);
}

TEST_F(HttpClientTest, answersOutsideTheContractFail)
{
    struct Case {
        Response response;
        Kind kind;
        int statusCode;
    };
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
        const std::string label = std::to_string(c.response.status) + " " + c.response.contentType +
                                  " " + c.response.body;
        if (!outcome.error) {
            ADD_FAILURE() << label << ": accepted";
            continue;
        }
        EXPECT_EQ(outcome.error->kind, c.kind) << label << ": " << outcome.error->description;
        EXPECT_EQ(outcome.error->statusCode, c.statusCode) << label;
    }
}

TEST_F(HttpClientTest, answersOverTheSizeCapAreCutOffWhetherAnnouncedOrNot)
{
    net::HttpClient client = pinnedClient();
    client.responseSerialization = net::HttpClient::ResponseSerialization::data;
    client.maximumResponseSize = 64 * 1024;
    for (const bool announced : {true, false}) {
        Response huge{200, "application/octet-stream", std::string(4 * 1024 * 1024, 'x')};
        huge.announcesLength = announced;
        const auto server = certificates.serve("server", answer(huge));
        const Outcome outcome = get(client, server->url("/"));
        ASSERT_TRUE(outcome.error) << "announced " << announced;
        EXPECT_EQ(outcome.error->kind, Kind::tooLarge) << "announced " << announced;
    }
    const std::string exactly(client.maximumResponseSize, 'y');
    const auto server = certificates.serve("server", answer({200, "text/plain", exactly}));
    const Outcome atTheCap = get(client, server->url("/"));
    ASSERT_TRUE(atTheCap.object);
    EXPECT_EQ(atTheCap.object->data().size(), exactly.size());
}

TEST_F(HttpClientTest, serverThatNeverAnswersFailsAfterTheTimeout)
{
    Response silent;
    silent.answers = false;
    const auto server = certificates.serve("server", answer(silent));
    net::HttpClient client = pinnedClient();
    client.timeoutInterval = 1.0;
    const Outcome outcome = get(client, server->url("/"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, Kind::timedOut);
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(HttpClientTest, certificatePolicyPinsTheCerFilesAtTheTopOfTheMainBundle)
{
    const std::string previous = foundation::Bundle::main().bundlePath();
    const std::filesystem::path bundle = certificates.path("Pinned.app");
    std::filesystem::create_directories(bundle / "en.lproj");
    std::filesystem::copy_file(certificates.path("ca.cer"), bundle / "ca.cer");
    std::filesystem::copy_file(certificates.path("other-ca.pem"), bundle / "en.lproj" / "other.cer");
    std::filesystem::copy_file(certificates.path("other-ca.pem"), bundle / "other.pem");
    foundation::Bundle::setMainPath(bundle.string());

    net::HttpClient client;
    client.securityPolicy =
        net::SecurityPolicy::policyWithPinningMode(net::SecurityPolicy::PinningMode::certificate);
    foundation::Bundle::setMainPath(previous);
    client.securityPolicy.validatesCertificateChain = false;
    EXPECT_EQ(client.securityPolicy.pinnedCertificates,
              std::vector<std::string>{certificates.contents("ca.cer")});
    const auto server = certificates.serve("server", answer({200, "application/json", "{}"}));
    EXPECT_TRUE(get(client, server->url("/")).object);
    std::filesystem::remove_all(bundle);
}

TEST(HttpClient, completesOnTheQtEventLoopWhenThatIsTheMainLoop)
{
    const TestCertificates& certificates = TestCertificates::shared();
    ASSERT_TRUE(certificates.made());
    const auto server = certificates.serve("server", answer({200, "application/json", "[]"}));
    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    net::HttpClient client;
    client.securityPolicy.pinningMode = net::SecurityPolicy::PinningMode::certificate;
    client.securityPolicy.validatesCertificateChain = false;
    client.securityPolicy.pinnedCertificates = {certificates.contents("ca.pem")};
    std::optional<foundation::Value> object;
    client.get(
        server->url("/"),
        [&](const foundation::Value& answer) {
            object = answer;
            loop.quit();
        },
        [&](const net::HttpError&) { loop.quit(); });
    loop.quitAfter(10.0);  // a bound, not a measurement
    loop.run();
    foundation::RunLoop::setMain(nullptr);
    EXPECT_EQ(object, foundation::Value(foundation::Value::Array{}));
}

TEST(HttpClient, formEncodingKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(net::HttpClient::formEncoded({}), "");
    EXPECT_EQ(net::HttpClient::formEncoded({{"a", "1"}, {"b", ""}}), "a=1&b=");
    EXPECT_EQ(net::HttpClient::formEncoded({{"x y", "-._~+%"}}), "x%20y=-._~%2B%25");
    EXPECT_EQ(net::HttpClient::formEncoded({{"t", std::string("\x00\xff", 2)}}), "t=%00%FF");
}

TEST(HttpClient, jsonContentTypesAreTheThreeNamesWithOrWithoutParameters)
{
    for (const char* type : {"application/json", "text/json", "text/javascript",
                             "application/json; charset=utf-8", " Application/JSON ;q=1"})
        EXPECT_TRUE(net::HttpClient::isJsonContentType(type)) << type;
    for (const char* type : {"", "text/html", "application/jsonp", "application/json-seq",
                             "json", "text/plain; application/json"})
        EXPECT_FALSE(net::HttpClient::isJsonContentType(type)) << type;
}

}  // namespace
