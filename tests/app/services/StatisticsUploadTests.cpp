/*
 * Drives StatisticsUpload against a loopback server through the bundle fixture. Each test points
 * the host settings at a server, runs one upload to its callback with upload(), and checks the
 * requests the server saw and the time left in the defaults file. The cases pin the one-hour gate
 * on the stored time, how a Reading becomes the form fields, which settings stop an upload, that
 * only a success stores the time, that the defaults file must have room for it, and how a Reading
 * is taken from the battery model.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/services/StatisticsUpload.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListNodes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/iokit/Registry.h"
#include "platform/powerlog/BatteryPropertiesEntry.h"
#include "tests/app/services/ServerSettingsFixture.h"
#include "tests/support/FakePowerSource.h"
#include "tests/support/PropertyListBytes.h"

namespace {

using foundation::Value;
using Reading = StatisticsUpload::Reading;

// The serial is sent as its hex digest, compared against these two values.
constexpr const char* md5OfAbc = "900150983cd24fb0d6963f7d28e17f72";
constexpr const char* md5OfNothing = "d41d8cd98f00b204e9800998ecf8427e";

class StatisticsUploadTest : public ServerSettingsFixture {
protected:
    void SetUp() override {
        ServerSettingsFixture::SetUp();
        // Installs source as the registry's power source, so a batteryData built later reads
        // source->properties.
        iokit::Registry::installPowerSource(source);
        // Globals from LaunchGlobals: the machine matches the fixture's device profile, and unit 1
        // is set again for each test because one test switches to 2.
        deviceMachineId = "iPhone7,2";
        temperatureUnit = 1;
    }

    // Serial abc, 5 cycles, 1895 of 2000 design capacity and 31.25 degrees: a battery that yields
    // every field, with ratio 94.75.
    static Reading reading() { return Reading{std::string("abc"), 5, 1895.0, 2000.0, 31.25}; }

    // Runs one upload to completion; whether it stored a new time.
    bool upload(const Reading& battery) {
        // Empty until the callback runs; if the loop gives up first it stays empty and upload
        // reports false.
        std::optional<bool> stored;
        StatisticsUpload::updateBatteryData(battery, [&](bool result) { stored = result; });
        EXPECT_TRUE(main.runUntil([&] { return stored.has_value(); })) << "no answer within 10 s";
        return stored.value_or(false);
    }

    void storeLastUpdate(Value value) {
        foundation::UserDefaults::standard().setObject(StatisticsUpload::lastUpdateKey, std::move(value));
        foundation::UserDefaults::standard().synchronize();
    }

    // Reads the file, not the in-memory defaults, so only what was synchronised counts.
    Value lastUpdate() const { return defaultsOnDisk()[StatisticsUpload::lastUpdateKey]; }

    // Every answer is 200 with a short body; the server is returned so it lives for the test and
    // its requests can be inspected.
    std::unique_ptr<net::LoopbackServer> statisticsServer() {
        auto server = certificates.serve("server", answer({200, "text/html", "thanks"}));
        useServer(*server);
        return server;
    }

    std::shared_ptr<FakePowerSource> source = std::make_shared<FakePowerSource>();
};

TEST_F(StatisticsUploadTest, uploadSendsTheSevenFieldsAndStoresTheTimeAsText) {
    const auto server = statisticsServer();
    ASSERT_TRUE(upload(reading()));

    ASSERT_EQ(server->requests().size(), 1u);
    const net::LoopbackServer::Request request = server->requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/V1/updateBatteryData.php");
    EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
    // Fields in order: device with its comma escaped as %2C, serial digest, cycles, ratio,
    // temperature, system version, then the bundle's field pair.
    EXPECT_EQ(request.body, std::string("device=iPhone7%2C2&serial=") + md5OfAbc +
                                "&cycles=5&ratio=94.75&temperature=31.25&ios=10.2&" + fieldName + "=" + fieldValue);
    // The stored time is startSince2001 as text with no fraction.
    EXPECT_EQ(lastUpdate(), Value("600000000"));
}

TEST_F(StatisticsUploadTest, gateLetsTheUploadGoOnlyAfterMoreThanAnHour) {
    struct Case {
        const char* name;
        Value stored;
        bool sent;
    };
    const double now = startSince2001;
    // Exactly 3600 s old still blocks and 3601 s passes, so the gate needs strictly more than an
    // hour; a time in the future blocks, while a stored number or a text that is not a number lets
    // the upload go.
    const Case cases[] = {
        {"absent", Value(), true},
        {"exactly an hour old", Value(StatisticsUpload::fixed(now - 3600, 0)), false},
        {"an hour and a second old", Value(StatisticsUpload::fixed(now - 3601, 0)), true},
        {"a stored number", Value(now - 3601.0), true},
        {"in the future", Value(StatisticsUpload::fixed(now + 7200, 0)), false},
        {"a text without a number", Value("yesterday"), true},
    };
    const auto server = statisticsServer();
    std::size_t requests = 0;
    for (const Case& c : cases) {
        // Each case overwrites whatever the previous case stored, so cases stay apart while
        // sharing one server.
        storeLastUpdate(c.stored);
        EXPECT_EQ(upload(reading()), c.sent) << c.name;
        requests += c.sent ? 1 : 0;
        EXPECT_EQ(server->requests().size(), requests) << c.name;
        // A sent upload replaces the time; a blocked one leaves the stored value exactly as it
        // was, whatever its type.
        EXPECT_EQ(lastUpdate(), c.sent ? Value("600000000") : c.stored) << c.name;
    }
}

TEST_F(StatisticsUploadTest, fieldsFollowTheBatteryOrNothingIsSent) {
    struct Case {
        const char* name;
        const char* serial;  // nullptr: the model has none
        int cycles;
        double max, design, celsius;
        const char* sentSerial;  // nullptr: no upload
        const char* ratio;
        const char* temperature;
    };
    // The ratio is max over design as a percentage with two decimals: 1895/2000 = 94.75, 1000/3000
    // = 33.33, and it may pass 100 (2100/2000 = 105.00). 4 cycles, a missing serial or a design
    // capacity of 0 give no fields, while an empty serial is digested like any other. Temperatures
    // keep two decimals, so 0.004 is sent as 0.00 and -4.5 as -4.50.
    const Case cases[] = {
        {"4 cycles", "abc", 4, 1895, 2000, 31.25, nullptr, "", ""},
        {"5 cycles", "abc", 5, 1895, 2000, 31.25, md5OfAbc, "94.75", "31.25"},
        {"no serial", nullptr, 500, 1895, 2000, 31.25, nullptr, "", ""},
        {"empty serial", "", 5, 1895, 2000, 31.25, md5OfNothing, "94.75", "31.25"},
        {"design capacity 0", "abc", 5, 1895, 0, 31.25, nullptr, "", ""},
        {"worn past new", "abc", 900, 2100, 2000, 0.004, md5OfAbc, "105.00", "0.00"},
        {"below freezing", "abc", 5, 1000, 3000, -4.5, md5OfAbc, "33.33", "-4.50"},
    };
    // formFields is called directly with the bundle's settings, so neither the server nor the gate
    // takes part here.
    const AppSettings settings = AppSettings::fromMainBundle();
    for (const Case& c : cases) {
        Reading battery{std::nullopt, c.cycles, c.max, c.design, c.celsius};
        if (c.serial) battery.serial = c.serial;
        const auto fields = StatisticsUpload::formFields(battery, settings);
        ASSERT_EQ(fields.has_value(), c.sentSerial != nullptr) << c.name;
        if (!fields) continue;
        // Index 1 is the serial, 3 the ratio and 4 the temperature, the order the request body
        // shows.
        EXPECT_EQ((*fields)[1], (std::pair<std::string, std::string>{"serial", c.sentSerial})) << c.name;
        EXPECT_EQ((*fields)[3].second, c.ratio) << c.name;
        EXPECT_EQ((*fields)[4].second, c.temperature) << c.name;
    }
    Reading zeroByte = reading();
    zeroByte.serial = std::string("abc\0def", 7);  // digested up to the zero byte
    EXPECT_EQ((*StatisticsUpload::formFields(zeroByte, settings))[1].second, md5OfAbc);
}

TEST_F(StatisticsUploadTest, missingOrMalformedSettingsSendNothing) {
    const auto server = statisticsServer();
    struct Case {
        const char* key;
        Value value;
    };
    // A missing host, a host with a path, an upper-case field name, a short field value and a
    // missing field value must each stop the upload before any request.
    const Case cases[] = {
        {AppSettings::statisticsHostKey, Value()},
        {AppSettings::statisticsHostKey, Value("127.0.0.1/evil")},
        {AppSettings::statisticsFieldNameKey, Value("0123456789ABCDEF0123456789ABCDEF")},
        {AppSettings::statisticsFieldValueKey, Value("fedcba98")},
        {AppSettings::statisticsFieldValueKey, Value()},
    };
    for (const Case& c : cases) {
        // Set the hosts again each round, because the first case removes the statistics host.
        useServer(*server);
        setInfo(c.key, c.value);
        EXPECT_FALSE(upload(reading())) << c.key << " " << c.value.stringValue();
        // Restore both field entries, so each case changes one setting only.
        setInfo(AppSettings::statisticsFieldNameKey, fieldName);
        setInfo(AppSettings::statisticsFieldValueKey, fieldValue);
    }
    EXPECT_TRUE(server->requests().empty());
    // No time is stored either, so the gate does not hold back a later launch.
    EXPECT_TRUE(lastUpdate().isNull());
}

TEST_F(StatisticsUploadTest, successWithAnAnswerOverTheFeedsCapStillStoresTheTime) {
    // A 2 MiB answer, once with its length announced and once without, must still count as a
    // success.
    for (const bool announced : {true, false}) {
        net::LoopbackServer::Response answer{200, "text/html", std::string(2 * 1024 * 1024, 'x')};
        answer.announcesLength = announced;
        const auto server = certificates.serve("server", this->answer(answer));
        useServer(*server);
        // Clear the time so the second round passes the gate after the first one stored a time.
        storeLastUpdate(Value());
        EXPECT_TRUE(upload(reading())) << "announced " << announced;
        EXPECT_EQ(lastUpdate(), Value("600000000")) << "announced " << announced;
    }
}

TEST_F(StatisticsUploadTest, failedUploadStoresNothingSoTheNextLaunchTriesAgain) {
    // An error status and a server presenting the other certificate must both fail: the callback
    // gets false and the time stays absent.
    for (const char* certificate : {"server", "other-server"}) {
        auto server = certificates.serve(certificate, answer({500, "text/html", "busy"}));
        useServer(*server);
        EXPECT_FALSE(upload(reading())) << certificate;
        EXPECT_TRUE(lastUpdate().isNull()) << certificate;
    }
}

// An upload whose time could not be stored would go at every launch: it waits while the defaults
// are a file their reader declines (never written over) or one without room for its time.
TEST_F(StatisticsUploadTest, uploadGoesOnlyWhileTheDefaultsCanTakeItsTime) {
    // Two hours old, so the gate itself never blocks these cases.
    const std::string old = StatisticsUpload::fixed(startSince2001 - 7200, 0);
    // Filled to the reader's limit: the entries of a file counting exactly maxNodes.
    const auto full = [](Value::Dictionary entries) {
        // Nodes left below maxNodes once the given entries are written; each added key and its
        // true value take two, hence free / 2.
        const std::uint64_t free =
            foundation::PropertyList::maxNodes - foundation::PropertyListNodes::ofXmlFile(entries);
        for (std::uint64_t id = 0; id < free / 2; ++id) entries["betaMessage" + std::to_string(id)] = true;
        return foundation::PropertyList::toXml(Value(std::move(entries)));
    };
    struct Case {
        const char* name;
        std::string file;
        bool sent;
    };
    // The first file exceeds maxNodes, so its reader declines it and it must not be written over.
    // A full file without the key has no room to add one. A full file with an old time only
    // changes a value, so the upload goes.
    const Case cases[] = {
        {"declined for its limits",
         propertyListBytes::xmlList("<dict><key>" + std::string(StatisticsUpload::lastUpdateKey) + "</key><string>" +
                                    old + "</string><key>many</key><array>" +
                                    propertyListBytes::repeated("<true/>", foundation::PropertyList::maxNodes) +
                                    "</array></dict>"),
         false},
        {"full without the time", full({}), false},
        {"full with an old time", full({{StatisticsUpload::lastUpdateKey, old}}), true},
    };
    const auto server = statisticsServer();
    std::size_t requests = 0;
    for (const Case& c : cases) {
        const std::string path = foundation::UserDefaults::standard().path();
        // Write the file by hand, then reset the standard defaults so they are read from it again.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << c.file;
        foundation::UserDefaults::resetStandard();
        EXPECT_EQ(upload(reading()), c.sent) << c.name;
        requests += c.sent ? 1 : 0;
        EXPECT_EQ(server->requests().size(), requests) << c.name;
        // Read up to 16 MiB back; the file must have changed exactly when an upload went.
        const auto text = foundation::FileManager::defaultManager().contentsAtPath(path, 1 << 24);
        EXPECT_EQ(text != c.file, c.sent) << c.name;
        if (c.sent) {
            EXPECT_EQ(lastUpdate(), Value("600000000")) << c.name;
        }
    }
}

TEST_F(StatisticsUploadTest, modelIsReadInCelsiusWhileTheScreensShowFahrenheit) {
    // Unit 2 is the one the screens show as Fahrenheit; the reading must still come out in
    // Celsius.
    temperatureUnit = 2;
    // Temperature is in hundredths of a degree: 3125 becomes 31.25.
    source->properties = Value::Dictionary{{"AppleRawCurrentCapacity", 1200},
                                           {"AppleRawMaxCapacity", 1895},
                                           {"DesignCapacity", 2000},
                                           {"Voltage", 3800},
                                           {"CycleCount", 321},
                                           {"Temperature", 3125},
                                           {"Serial", "abc"}};
    const auto model = std::make_unique<batteryData>();
    // Reading::of takes serial, cycles, capacities and temperature from the model built on the
    // fake source.
    const Reading battery = Reading::of(*model);
    EXPECT_EQ(battery.temperature, 31.25);
    const auto server = statisticsServer();
    ASSERT_TRUE(upload(battery));
    EXPECT_NE(server->requests()[0].body.find("&cycles=321&ratio=94.75&temperature=31.25&"), std::string::npos)
        << server->requests()[0].body;
}

TEST_F(StatisticsUploadTest, modelWithoutASerialNeverUploads) {
    // There is no Serial entry, so the reading has no serial to send.
    source->properties = Value::Dictionary{
        {"AppleRawMaxCapacity", 1895}, {"DesignCapacity", 2000}, {"CycleCount", 321}, {"Temperature", 3125}};
    const auto model = std::make_unique<batteryData>();
    const auto server = statisticsServer();
    EXPECT_FALSE(upload(Reading::of(*model)));
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
