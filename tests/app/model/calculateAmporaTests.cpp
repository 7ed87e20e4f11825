/*
 * Checks the remaining-time estimates: each is the model's rated hours in minutes, scaled by
 * charge (present over full) and wear (full over design) and printed with two decimals; the rating
 * table is keyed by the exact machine identifier.
 */
#include "ModelFixture.h"

#include "app/model/RatedHours.h"

namespace {

class Estimates : public ModelFixture {
protected:
    // Resets any earlier model so that each call builds a fresh one with the given machine and
    // battery.
    batteryData::Strings estimatesFor(const std::string& machine, double present, double full, int design) {
        deviceMachineId = machine;
        setBattery(phoneBattery(present, full, design));
        model.reset();
        return start().curAmpora();
    }
};

TEST_F(Estimates, remainingMinutesScaleWithChargeAndWear) {
    // A charge of 1000/2000 = 0.5 and wear of 2000/2500 = 0.8 scale by 0.4: a standby of 250 h is
    // 15000 min, giving 6000, a talk time of 14 h gives 336, and a zero rating gives 0.
    EXPECT_EQ(estimatesFor("iPhone7,2", 1000, 2000, 2500), (batteryData::Strings{{"gsmTalkTime", "0.00"},
                                                                                 {"umtsTalkTime", "336.00"},
                                                                                 {"umtsBrowsing", "240.00"},
                                                                                 {"lteBrowsing", "240.00"},
                                                                                 {"wifiBrowsing", "264.00"},
                                                                                 {"video", "264.00"},
                                                                                 {"audio", "1200.00"},
                                                                                 {"standby", "6000.00"}}));
    EXPECT_EQ(model->umtsTalkTime(), 14);
    EXPECT_EQ(model->standby(), 250);
}

TEST_F(Estimates, aNewFullBatteryGivesTheRatedHoursInMinutes) {
    auto minutes = estimatesFor("iPhone7,1", 2915, 2915, 2915);
    // Charge and wear of 1 leave 384 h and 24 h as 23040 and 1440 minutes.
    EXPECT_EQ(minutes.at("standby"), "23040.00");
    EXPECT_EQ(minutes.at("umtsTalkTime"), "1440.00");
}

TEST_F(Estimates, ratingsOfSelectedModels) {
    struct Case {
        const char* machine;
        RatedHours hours;
    } cases[] = {
        {"iPad6,7", {0, 0, 0, 0, 10, 10, 140, 720}},
        {"iPad6,8", {0, 0, 9, 9, 10, 10, 140, 720}},
        {"iPod5,1", {0, 0, 0, 0, 0, 8, 40, 0}},
        {"iPhone2,1", {12, 5, 5, 0, 9, 10, 30, 300}},
        {"iPhone8,4", {}},
        {"iphone7,2", {}},
        {"x86_64", {}},
        {"", {}},
    };
    // Identifiers match exactly: a lowercase one, an unlisted one or an empty string gets all
    // zeros.
    for (const Case& c : cases) {
        estimatesFor(c.machine, 1000, 2000, 2500);
        EXPECT_EQ(model->ratedHours().values(), c.hours.values()) << c.machine;
    }
}

// Any change in the table's size fails this.
TEST_F(Estimates, theTableHoldsEveryRatedIdentifierOnce) { EXPECT_EQ(RatedHours::identifierCount(), 57u); }

TEST_F(Estimates, anUnknownModelShowsZeroForEveryKind) {
    for (const auto& [key, text] : estimatesFor("iPhone8,4", 1000, 2000, 2500)) EXPECT_EQ(text, "0.00") << key;
}

// Zero ratings do not help here, since 0 times nan is nan.
TEST_F(Estimates, capacitiesOfZeroGiveTheTextsOfNonFiniteNumbers) {
    // The power source clamps the full charge to a design capacity of 0: every text is nan.
    for (const auto& [key, text] : estimatesFor("iPhone7,2", 1000, 2000, 0)) EXPECT_EQ(text, "nan") << key;
    // An empty battery that reports no full charge either: 0 / 0.
    for (const auto& [key, text] : estimatesFor("iPhone7,2", 0, 0, 2500)) EXPECT_EQ(text, "nan") << key;
    EXPECT_EQ(model->standby(), 250);  // the ratings are still set
}

TEST_F(Estimates, theRecordPathKeepsTheFullChargeWhenTheDesignCapacityIsZero) {
    FakeRecord record;
    record.volts = 3800;
    record.present = 1000;
    record.full = 2000;
    installRecord(record);
    // The record path leaves full at 2000 against a design of 0, so wear is inf: standby becomes
    // inf, a zero gsm rating gives 0 × inf = nan, and with no charge 0 × inf is nan too.
    auto minutes = estimatesFor("iPhone7,2", 0, 0, 0);
    EXPECT_EQ(minutes.at("standby"), "inf");
    EXPECT_EQ(minutes.at("gsmTalkTime"), "nan");

    record.present = 0;
    installRecord(record);
    EXPECT_EQ(estimatesFor("iPhone7,2", 0, 0, 0).at("standby"), "nan");
}

TEST_F(Estimates, aHugeFiniteEstimateIsWrittenOutInFull) {
    // The record's capacities are not clamped: a design capacity of 1 mAh with a charge of 1e300
    // gives minutes beyond 1e300, which "%.2f" spells out digit by digit.
    FakeRecord record;
    record.volts = 3800;
    record.present = record.full = 1e300;
    record.design = 1;
    installRecord(record);
    const std::string standby = estimatesFor("iPhone7,2", 0, 0, 0).at("standby");
    // 250 h × 60 × 1 × 1e300 is 1.5e304, whose integer part has 305 digits.
    EXPECT_EQ(standby.find_first_not_of("0123456789"), 305u);  // about 1.5e304
    EXPECT_EQ(standby.substr(305), ".00");
}

}  // namespace
