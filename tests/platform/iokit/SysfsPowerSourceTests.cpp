/*
 * Checks how the sysfs power source finds a battery under a power_supply-style root and turns its
 * driver values into power-source keys. writeSupply lays out one supply folder as either a single
 * uevent file or one file per value. SysfsConversion runs each row of conversionCases through a
 * fresh source and compares the described dictionary, with UpdateTime fixed by the fixture's
 * clock. Other tests cover which supply is chosen, the fallback from uevent to single files, named
 * pipes in place of files, a source following changes between reads, and the uevent parser itself.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/iokit/SysfsPowerSource.h"
#include "tests/platform/iokit/DescribeProperties.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

using foundation::Value;
using iokit::SysfsPowerSource;
using iokit::SysfsReading;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;  // file name, text

// The fraction is dropped from UpdateTime, which is why expected() adds 1700000000.
constexpr double readTime = 1700000000.75;

enum class Layout { Uevent, SingleFiles };

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A supply as the driver shows it: its "type" file and either a uevent file holding every value
// or one file per value (never both, so a test sees which one was read).
void writeSupply(const TemporaryFolder& root, const std::string& name, const std::string& type,
                 const Attributes& attributes, Layout layout = Layout::Uevent) {
    root.write(name + "/type", type + "\n");
    // Name and type come first, then every attribute under an upper-cased POWER_SUPPLY_ key, in
    // the driver's uevent format.
    std::string uevent = "POWER_SUPPLY_NAME=" + name + "\nPOWER_SUPPLY_TYPE=" + type + "\n";
    for (const auto& [file, text] : attributes) {
        uevent += "POWER_SUPPLY_" + upperCase(file) + "=" + text + "\n";
        if (layout == Layout::SingleFiles) root.write(name + "/" + file, text + "\n");
    }
    if (layout == Layout::Uevent) root.write(name + "/uevent", uevent);
}

// The expected keys of one read at readTime.
std::string expected(Value::Dictionary properties) {
    // Every successful read carries UpdateTime, so each case lists only the keys that depend on
    // its files.
    properties["UpdateTime"] = Value(1700000000LL);
    return describeProperties(properties);
}

class SysfsPowerSourceTest : public testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::setSource([] { return readTime; });
    }

    std::string read(SysfsPowerSource& source) const {
        std::optional<Value::Dictionary> properties = source.copyProperties();
        // The string "nothing" can't be taken for a description, so a missing battery compares as
        // a plain string.
        return properties ? describeProperties(*properties) : "nothing";
    }
    std::string read() const {
        // A new source on each call, so every read starts from whatever is on disk at that moment.
        SysfsPowerSource source(root.path());
        return read(source);
    }

    GlobalsScope globals;
    TemporaryFolder root;
};

// Values are in the driver's micro-units (µAh, µV, µA), temp is in tenths of a degree, and the
// serial is padded with spaces.
const Attributes chargeBattery = {
    {"status", "Discharging"},
    {"present", "1"},
    {"charge_now", "1234567"},
    {"charge_full", "2800000"},
    {"charge_full_design", "2915000"},
    {"voltage_now", "3850000"},
    {"current_now", "-512345"},
    {"current_avg", "-498765"},
    {"temp", "305"},
    {"cycle_count", "211"},
    {"serial_number", " C01234ABCD "},
};

// Each micro-unit value is divided by 1000 and rounded: 1234567 gives 1235 and -498765 gives -499.
// temp 305 becomes 3050, and the serial loses its spaces.
const Value::Dictionary chargeBatteryProperties = {
    {"CurrentCapacity", 1235}, {"AppleRawCurrentCapacity", 1235},
    {"MaxCapacity", 2800},     {"AppleRawMaxCapacity", 2800},
    {"DesignCapacity", 2915},  {"Voltage", 3850},
    {"InstantAmperage", -512}, {"Amperage", -499},
    {"Temperature", 3050},     {"CycleCount", 211},
    {"Serial", "C01234ABCD"},  {"FullyCharged", 0},
    {"IsCharging", 0},
};

// One row: the files written for BAT0, how they are laid out, and the keys expected back.
struct ConversionCase {
    const char* name;
    Attributes attributes;
    Layout layout;
    Value::Dictionary properties;  // without "UpdateTime"
};

// Energy rows divide by a voltage: 44.4 Wh at 11.1 V gives MaxCapacity 4000 and 48.1 Wh gives
// 4333. With a design voltage of 0 the present 12.6 V is used, giving 1000, 2000 and 2500. With no
// voltage at all the capacities are left out. status sets FullyCharged and IsCharging, and with no
// status neither key appears, as the last row shows.
const ConversionCase conversionCases[] = {
    {"chargeBatteryFromUevent", chargeBattery, Layout::Uevent, chargeBatteryProperties},
    {"chargeBatteryFromSingleFiles", chargeBattery, Layout::SingleFiles, chargeBatteryProperties},
    // 25 Wh at 11.1 V is 2252.25 mAh; the present 12.6 V is not the one to convert with.
    {"energyBatteryConvertsThroughItsDesignVoltage",
     {{"status", "Charging"},
      {"energy_now", "25000000"},
      {"energy_full", "44400000"},
      {"energy_full_design", "48100000"},
      {"voltage_min_design", "11100000"},
      {"voltage_now", "12600000"},
      {"current_now", "1500000"}},
     Layout::Uevent,
     {{"CurrentCapacity", 2252},
      {"AppleRawCurrentCapacity", 2252},
      {"MaxCapacity", 4000},
      {"AppleRawMaxCapacity", 4000},
      {"DesignCapacity", 4333},
      {"Voltage", 12600},
      {"InstantAmperage", 1500},
      {"Amperage", 1500},
      {"FullyCharged", 0},
      {"IsCharging", 1}}},
    {"energyBatteryWithoutDesignVoltageConvertsThroughThePresentOne",
     {{"status", "Full"},
      {"energy_now", "12600000"},
      {"energy_full", "25200000"},
      {"energy_full_design", "31500000"},
      {"voltage_min_design", "0"},
      {"voltage_now", "12600000"}},
     Layout::SingleFiles,
     {{"CurrentCapacity", 1000},
      {"AppleRawCurrentCapacity", 1000},
      {"MaxCapacity", 2000},
      {"AppleRawMaxCapacity", 2000},
      {"DesignCapacity", 2500},
      {"Voltage", 12600},
      {"FullyCharged", 1},
      {"IsCharging", 0}}},
    {"energyBatteryWithoutAnyVoltageHasNoCapacities",
     {{"status", "Not charging"}, {"energy_now", "1000000"}, {"energy_full", "2000000"}},
     Layout::Uevent,
     {{"FullyCharged", 0}, {"IsCharging", 0}}},
    {"positiveRateWhileDischargingBecomesNegative",
     {{"status", "Discharging"}, {"current_now", "1450000"}},
     Layout::Uevent,
     {{"InstantAmperage", -1450}, {"Amperage", -1450}, {"FullyCharged", 0}, {"IsCharging", 0}}},
    {"negativeCurrentWhileChargingBecomesPositive",
     {{"status", "Charging"}, {"current_now", "-800000"}, {"current_avg", "-750000"}},
     Layout::Uevent,
     {{"InstantAmperage", 800}, {"Amperage", 750}, {"FullyCharged", 0}, {"IsCharging", 1}}},
    {"fullBatteryKeepsTheDriversSign",
     {{"status", "Full"}, {"current_now", "-3000"}},
     Layout::Uevent,
     {{"InstantAmperage", -3}, {"Amperage", -3}, {"FullyCharged", 1}, {"IsCharging", 0}}},
    // 9.99 W at 11.1 V is 0.9 A.
    {"powerOnlyBatteryDerivesItsCurrent",
     {{"status", "Discharging"}, {"power_now", "9990000"}, {"voltage_now", "11100000"}},
     Layout::SingleFiles,
     {{"Voltage", 11100}, {"InstantAmperage", -900}, {"Amperage", -900}, {"FullyCharged", 0}, {"IsCharging", 0}}},
    {"unusableValuesAreLeftOut",
     {{"status", "Unknown"},
      {"charge_now", ""},
      {"charge_full", "abc"},
      {"charge_full_design", "99999999999999999999"},
      {"voltage_now", "-3800000"},
      {"current_now", "9223372036854775807"},
      {"current_avg", "12x"},
      {"temp", "300000000"},
      {"cycle_count", "-1"},
      {"serial_number", "   "}},
     Layout::Uevent,
     {{"FullyCharged", 0}, {"IsCharging", 0}}},
    {"unusableSingleFilesAreLeftOut",
     {{"charge_now", "-5"}, {"energy_now", "0x10"}, {"temp", "-52"}},
     Layout::SingleFiles,
     {{"Temperature", -520}}},
};

// A failing row is reported by its name, not its bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class SysfsConversion : public SysfsPowerSourceTest, public testing::WithParamInterface<ConversionCase> {};

}  // namespace

// Every row writes a supply named BAT0 of type Battery; rows with no present value still count as
// present.
TEST_P(SysfsConversion, givesThePowerSourcesKeysInItsUnits) {
    writeSupply(root, "BAT0", "Battery", GetParam().attributes, GetParam().layout);
    EXPECT_EQ(read(), expected(GetParam().properties));
}

// The row's name becomes the test name, so it must be a unique identifier made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(SysfsPowerSource, SysfsConversion, testing::ValuesIn(conversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Supplies are taken in name order: ADP1 is not a battery and BAT0 reports present 0, so BAT1 wins
// even though BAT2, written first and with no present value, would also qualify.
TEST_F(SysfsPowerSourceTest, readsTheFirstPresentBatteryInNameOrderPastOtherSupplies) {
    writeSupply(root, "ADP1", "Mains", {{"online", "1"}});
    writeSupply(root, "BAT2", "Battery", {{"cycle_count", "9"}});
    writeSupply(root, "BAT1", "Battery", {{"present", "1"}, {"cycle_count", "7"}}, Layout::SingleFiles);
    writeSupply(root, "BAT0", "Battery", {{"present", "0"}, {"cycle_count", "99"}});
    EXPECT_EQ(read(), expected({{"CycleCount", 7}}));
}

TEST_F(SysfsPowerSourceTest, givesNothingWithoutAPresentBatteryOfItsOwn) {
    EXPECT_EQ(read(), "nothing");  // an empty folder
    writeSupply(root, "AC", "Mains", {{"online", "1"}});
    // Batteries reporting present 0 are skipped in either layout.
    writeSupply(root, "BAT0", "Battery", {{"present", "0"}, {"cycle_count", "3"}}, Layout::SingleFiles);
    writeSupply(root, "BAT1", "Battery", {{"present", "0"}, {"cycle_count", "4"}});
    root.makeFolder("BAT2");  // no type
    writeSupply(root, "hidpp_battery_0", "Battery", {{"scope", "Device"}, {"cycle_count", "5"}},
                Layout::SingleFiles);  // a wireless mouse's
    EXPECT_EQ(read(), "nothing");

    // A root that doesn't exist gives nothing instead of an error.
    SysfsPowerSource missingRoot(root.pathOf("absent"));
    EXPECT_EQ(read(missingRoot), "nothing");
}

TEST_F(SysfsPowerSourceTest, fallsBackToSingleFilesWhenUeventCannotBeRead) {
    writeSupply(root, "BAT0", "Battery", {{"cycle_count", "12"}}, Layout::SingleFiles);
    // A folder where uevent should be makes it unreadable, so the single files are read instead.
    root.makeFolder("BAT0/uevent");
    EXPECT_EQ(read(), expected({{"CycleCount", 12}}));

    root.remove("BAT0/uevent");
    root.write("BAT0/uevent", std::string(10000, 'x'));  // more than any driver writes
    EXPECT_EQ(read(), expected({{"CycleCount", 12}}));
}

// A named pipe in a file's place. With a writer holding it open it offers text as the file would;
// without one, an ordinary open for reading waits for a writer for ever.
class NamedPipe {
public:
    NamedPipe(const std::string& path, const std::optional<std::string>& offered) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        if (!offered) return;
        // Opening read-write makes this end both reader and writer, so the open itself doesn't
        // wait, and the written text stays buffered in the pipe.
        writer_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_EQ(::write(writer_, offered->data(), offered->size()), ssize_t(offered->size()));
    }
    ~NamedPipe() {
        if (writer_ >= 0) ::close(writer_);
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

private:
    int writer_ = -1;
};

TEST_F(SysfsPowerSourceTest, namedPipesInPlaceOfFilesAreLeftUnreadWithoutWaiting) {
    struct Case {
        const char* file;  // the one that is a pipe
        Layout layout;
        const char* offered;
        std::string expected;
    };
    // A pipe as type hides the battery entirely. A pipe as uevent leaves the single files to be
    // read, so 99 never shows. A pipe as charge_now just leaves that value out.
    const Case cases[] = {
        {"type", Layout::Uevent, "Battery\n", "nothing"},
        {"uevent", Layout::SingleFiles, "POWER_SUPPLY_CYCLE_COUNT=99\n", expected({{"CycleCount", 12}})},
        {"charge_now", Layout::SingleFiles, "1000000\n", expected({{"CycleCount", 12}})},
    };
    for (const Case& c : cases) {
        // Each file is tried with and without a writer; without one, a blocking open would hang,
        // so passing shows the source did not wait.
        for (const bool written : {true, false}) {
            TemporaryFolder folder;
            writeSupply(folder, "BAT0", "Battery", {{"cycle_count", "12"}}, c.layout);
            // The regular file goes first, since mkfifo fails on an existing path.
            folder.remove(std::string("BAT0/") + c.file);
            NamedPipe pipe(folder.pathOf(std::string("BAT0/") + c.file),
                           written ? std::optional<std::string>(c.offered) : std::nullopt);
            SysfsPowerSource source(folder.path());
            EXPECT_EQ(read(source), c.expected) << c.file << (written ? " with a writer" : " alone");
        }
    }
}

TEST_F(SysfsPowerSourceTest, followsTheBatteryAsItChangesGoesAndComesBack) {
    // One source is kept across rewrites, so each read must scan again instead of reusing what it
    // found before.
    SysfsPowerSource source(root.path());
    writeSupply(root, "BAT0", "Battery", {{"cycle_count", "1"}});
    EXPECT_EQ(read(source), expected({{"CycleCount", 1}}));

    writeSupply(root, "BAT0", "Battery", {{"cycle_count", "2"}});
    EXPECT_EQ(read(source), expected({{"CycleCount", 2}}));

    // The uevent file is overwritten, so cycle_count is gone and present 0 hides the battery.
    writeSupply(root, "BAT0", "Battery", {{"present", "0"}});
    EXPECT_EQ(read(source), "nothing");

    root.remove("BAT0");
    // With BAT0 gone, the same source finds the next battery by name.
    writeSupply(root, "BAT1", "Battery", {{"cycle_count", "3"}});
    EXPECT_EQ(read(source), expected({{"CycleCount", 3}}));
}

TEST(SysfsReading, ueventSkipsForeignAndMalformedLines) {
    // Lines skipped: those without '=', with an unknown key, without the POWER_SUPPLY_ prefix, or
    // empty. A value is split at its first '=' only, and the last line counts without a newline.
    SysfsReading reading = SysfsReading::parseUevent(
        "DEVTYPE=power_supply\n"
        "POWER_SUPPLY_CYCLE_COUNT\n"
        "POWER_SUPPLY_UNHEARD_OF=5\n"
        "cycle_count=6\n"
        "POWER_SUPPLY_CYCLE_COUNT=7\n"
        "\n"
        "POWER_SUPPLY_SERIAL_NUMBER=A=B\n"
        "POWER_SUPPLY_TEMP=-15");  // no final newline
    EXPECT_EQ(reading[SysfsReading::CycleCount], 7);
    EXPECT_EQ(reading.serial, "A=B");
    EXPECT_EQ(reading[SysfsReading::Temp], -15);
    EXPECT_FALSE(reading.status.has_value());
    EXPECT_FALSE(reading[SysfsReading::Present].has_value());
    // With no present line, presence is unknown, and unknown counts as present.
    EXPECT_TRUE(reading.isPresent());
}
