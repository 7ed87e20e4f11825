/*
 * Tests the settings pane's donation flow. Switching ads off or pressing the donate row starts a
 * chain of alerts: appeal, currency, then amount. Each press steps on, goes back and ends the
 * flow, or opens one donation page read from the bundle's info dictionary. Other tests check each
 * alert's texts, buttons, tags and delegate, and show that presses the flow does not know do
 * nothing. PaneAddresses is checked to drop page and support entries that fail its checks, leaving
 * empty strings in their place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "settings/DonationFlow.h"
#include "settings/PaneAddresses.h"
#include "tests/settings/PaneFixture.h"

using foundation::Value;

namespace {

class DonationFlowTest : public PaneFixture {
protected:
    PaneAddresses addresses() const {
        // Reads the page lists from the pane bundle's info dictionary, the same lists the opened
        // URL is checked against.
        return PaneAddresses::fromInfoDictionary(amporaSettingsController::paneBundle().infoDictionary());
    }

    // Starts the flow as the user does, then presses the open alert's buttons in turn.
    void run(bool fromAdsSwitch, const std::vector<long>& presses) {
        open();
        // Setting adDisabled to true shows the appeal first, while the donate row starts at the
        // currency alert.
        if (fromAdsSwitch)
            controller->performSetter(row("adDisabled"), Value(true));
        else
            controller->donate();
        for (long index : presses) {
            // Each press needs an open alert; the loop stops at the first press that finds none.
            const auto alert = openAlert();
            ASSERT_TRUE(alert) << "no alert for press " << index;
            ASSERT_TRUE(alert->pressButton(index));
        }
    }
};

struct FlowCase {
    const char* what;
    bool fromAdsSwitch;
    std::vector<long> presses;
    const char* currency;  // "EUR", "USD" or nothing opened
    long page;             // 1 to 6
};

}  // namespace

TEST_F(DonationFlowTest, everyPathEndsInItsOwnPageOrInNothing) {
    // Press 0 is Back at every step and ends the flow with nothing opened; on an amount alert,
    // press n opens page n of the chosen currency.
    const FlowCase cases[] = {
        {"ads off, donate, USD, $5", true, {1, 2, 3}, "USD", 3},
        {"ads off, donate, EUR, 50 €", true, {1, 1, 6}, "EUR", 6},
        {"donate row, EUR, 1 €", false, {1, 1}, "EUR", 1},
        {"donate row, USD, $50", false, {2, 6}, "USD", 6},
        {"back at the appeal", true, {0}, nullptr, 0},
        {"back at the currency", true, {1, 0}, nullptr, 0},
        {"back at the euro amounts", false, {1, 0}, nullptr, 0},
        {"back at the dollar amounts", false, {2, 0}, nullptr, 0},
    };
    const PaneAddresses pages = addresses();
    for (const auto& c : cases) {
        // Application and alert state are reset for each case, so URLs and alerts from one case do
        // not reach the next.
        ui::Application::reset();
        ui::AlertCenter::shared().clear();
        run(c.fromAdsSwitch, c.presses);
        std::vector<std::string> expected;
        // With no currency, the flow must have opened nothing.
        if (c.currency)
            expected.push_back(PaneAddresses::donationPage(
                std::string(c.currency) == "EUR" ? pages.euroPages : pages.dollarPages, c.page));
        EXPECT_EQ(openedURLs(), expected) << c.what;
        EXPECT_FALSE(openAlert()) << c.what << ": the flow has ended";
    }
}

TEST_F(DonationFlowTest, theAlertsCarryTheirTextsButtonsAndTags) {
    struct Step {
        long tag;
        const char* message;
        std::vector<std::string> buttons;
    };
    const std::string call =
        "Thank you for switching the ads off! Ampora is made in spare time; if you like it, "
        "a small donation keeps it going.";
    const std::vector<Step> euroPath = {
        {DonationFlow::appealTag, call.c_str(), {"Back", "Donate"}},
        {DonationFlow::currencyTag, "Which currency would you like to donate in?", {"Back", "€ (EUR)", "$ (USD)"}},
        {DonationFlow::euroTag, "", {"Back", "1 €", "2 €", "5 €", "10 €", "20 €", "50 €"}},
    };
    open();
    controller->performSetter(row("adDisabled"), Value(true));
    // These presses choose Donate on the appeal and euro on the currency alert; the third alert,
    // the euro amounts, is checked but not pressed.
    const std::vector<long> presses = {1, 1};
    for (std::size_t i = 0; i < euroPath.size(); ++i) {
        const auto alert = openAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), euroPath[i].tag);
        EXPECT_EQ(alert->title(), "Donate");
        EXPECT_EQ(alert->message(), euroPath[i].message);
        EXPECT_EQ(alert->buttonTitles(), euroPath[i].buttons);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->delegate().get(), controller.get());
        if (i < presses.size()) alert->pressButton(presses[i]);
    }
    // Back on the euro amounts ends the flow, and the donate row then starts at the currency
    // alert, where index 2 chooses dollars.
    openAlert()->pressButton(0);
    controller->donate();
    openAlert()->pressButton(2);
    EXPECT_EQ(openAlert()->tag(), DonationFlow::dollarTag);
    EXPECT_EQ(openAlert()->buttonTitles(), (std::vector<std::string>{"Back", "$1", "$2", "$5", "$10", "$20", "$50"}));
}

TEST_F(DonationFlowTest, otherTagsAndIndicesTheAlertDoesNotNameDoNothing) {
    open();
    // Each pair is an index past the alert's buttons, a negative index, another alert's tag or a
    // tag the flow does not use; none of them may open a page or an alert.
    const std::pair<long, long> presses[] = {
        {DonationFlow::appealTag, 2},
        {DonationFlow::currencyTag, 3},
        {DonationFlow::euroTag, 7},
        {DonationFlow::dollarTag, -1},
        {amporaSettingsController::refusalAlertTag, 0},
        {0, 1},
        {5, 1},
    };
    for (const auto& [tag, index] : presses) {
        // Only this alert's tag and the pressed index reach the controller; its own button titles
        // play no part.
        ui::AlertView alert("title", "message", controller, "Back", {"a", "b"});
        alert.setTag(tag);
        controller->clickedButtonAtIndex(alert, index);
    }
    EXPECT_FALSE(openAlert());
    EXPECT_TRUE(openedURLs().empty());
}

TEST_F(DonationFlowTest, theBundleHoldsSixDistinctSecurePagesPerCurrency) {
    const PaneAddresses pages = addresses();
    std::set<std::string> distinct;
    for (const auto* list : {&pages.euroPages, &pages.dollarPages}) {
        for (const std::string& page : *list) {
            EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
            distinct.insert(page);
        }
    }
    // Twelve distinct pages across both lists means there are no repeats anywhere.
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_FALSE(pages.webHost.empty());
    EXPECT_NE(pages.supportAddress.find('@'), std::string::npos);
}

TEST_F(DonationFlowTest, addressesThatAreNotSecureOrMissingOpenNothing) {
    // Every euro entry but the third fails a different check: plain http, a number, user info
    // before the host, a line break, and an empty host.
    const Value info(Value::Dictionary{
        {PaneAddresses::webHostKey, "bad host/with path"},
        {PaneAddresses::euroPagesKey,
         Value::Array{Value("http://plain.example/1"), Value(3), Value("https://ok.example/2"),
                      Value("https://pay.example@other.example/4"), Value("https://pay.example/5\r\nX: y"),
                      Value("https:///6")}},
        {PaneAddresses::dollarPagesKey, "not a list"},
        {PaneAddresses::supportAddressKey, "nobody"},
    });
    const PaneAddresses pages = PaneAddresses::fromInfoDictionary(info);
    // A host with a space and a path gives no FAQ address.
    EXPECT_EQ(pages.faqUrl(), "");
    // Rejected entries keep their slot as an empty string, so page numbers still match their
    // amounts.
    const std::vector<std::string> euro = {"", "", "https://ok.example/2", "", "", ""};
    for (long index = 1; index <= 6; ++index)
        EXPECT_EQ(PaneAddresses::donationPage(pages.euroPages, index), euro[index - 1]) << index;
    // A dollar entry that is not an array gives no pages at all.
    EXPECT_EQ(PaneAddresses::donationPage(pages.dollarPages, 6), "");
    EXPECT_EQ(pages.supportAddress, "");
}

// The support address becomes the mail's one recipient: anything that would add another
// recipient, a display name or a header line is refused.
TEST_F(DonationFlowTest, onlyASingleBareSupportAddressIsTaken) {
    const std::pair<const char*, bool> cases[] = {
        {"support@quenvar.com", true},
        {"support@quenvar.com, other@evil.example", false},
        {"support@quenvar.com\r\nBcc: other@evil.example", false},
        {"Support <support@quenvar.com>", false},
        {"a@b@quenvar.com", false},
        {"@quenvar.com", false},
        {"support@", false},
        {"support@quenvar.com;other@evil.example", false},
    };
    for (const auto& [address, taken] : cases) {
        const PaneAddresses pages =
            PaneAddresses::fromInfoDictionary(Value(Value::Dictionary{{PaneAddresses::supportAddressKey, address}}));
        EXPECT_EQ(pages.supportAddress, taken ? address : "") << address;
    }
}

TEST_F(DonationFlowTest, withoutItsStringTableTheFlowShowsTheKeys) {
    // A bundle with both plists but no string table makes each alert text fall back to its key.
    const std::string bare = root + "/bare.bundle";
    std::filesystem::create_directories(bare);
    std::filesystem::copy_file(AMPORA_SOURCE_DIR "/resources/amporaSettings.bundle/Info.plist", bare + "/Info.plist");
    std::filesystem::copy_file(AMPORA_SOURCE_DIR "/resources/amporaSettings.bundle/ampora.plist",
                               bare + "/ampora.plist");
    // Registering the bare copy under the pane's install path makes open load it in place of the
    // full bundle.
    foundation::Bundle::registerInstallPath(amporaSettingsController::installPath, bare);
    open();
    controller->performSetter(row("adDisabled"), Value(true));
    const auto alert = openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "donate");
    EXPECT_EQ(alert->message(), "donateCall");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"back", "donate"}));
}
