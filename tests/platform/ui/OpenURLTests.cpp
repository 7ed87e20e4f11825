/*
 * Tests which addresses the application opens and how it logs each attempt to a file under a
 * temporary device root. Only web and mail addresses with content after the scheme open. Each
 * attempt is logged as one line, with the prefix "refused " when it is not opened. An optional
 * handler receives only openable addresses, after their log line is written, and its answer
 * becomes the call's result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/GlobalsScope.h"

using ui::Application;

namespace {

class OpenURL : public ::testing::Test {
protected:
    // Reads the whole log file from the temporary root.
    std::string log() const { return root.read(Application::openURLLogPath); }

    GlobalsScope globals;
    DeviceRoot root;
    Application& application = Application::sharedApplication();
};

}  // namespace

TEST_F(OpenURL, webAndMailAddressesOpenAndEveryOtherIsLoggedAndRefused) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://www.quenvar.com/ampora/faq.html", true},
        {"http://www.quenvar.com/", true},
        {"HTTPS://www.quenvar.com", true},
        {"mailto:support@quenvar.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://www.quenvar.com/", false},
        {"www.quenvar.com/ampora", false},
        {"https:www.quenvar.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"https://www.quenvar.com/a b", false},
        {"", false},
    };
    std::string expectedLog;
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        EXPECT_EQ(application.openURL(c.url), c.opens) << c.url;
        // Opened addresses are logged bare and refused ones with a prefix, each on its own line.
        expectedLog += (c.opens ? "" : "refused ") + std::string(c.url) + "\n";
        if (c.opens) expectedOpened.push_back(c.url);
    }
    EXPECT_EQ(log(), expectedLog);
    EXPECT_EQ(application.openedURLs(), expectedOpened);
}

TEST_F(OpenURL, theHandlerGetsOnlyOpenableAddressesAfterTheLogAndAnswers) {
    std::vector<std::string> handed;
    application.setOpenURLHandler([&](const std::string& url) {
        handed.push_back(url + " after " + std::to_string(log().size()) + " bytes of log");
        return url.starts_with("mailto:");
    });
    EXPECT_FALSE(application.openURL("https://www.quenvar.com/"));
    EXPECT_TRUE(application.openURL("mailto:support@quenvar.com"));
    EXPECT_FALSE(application.openURL("sms:123"));
    // The first line, address plus newline, is 25 bytes and the second is 27. So each handler call
    // sees its own line already written: 25, then 25 + 27 = 52.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://www.quenvar.com/ after 25 bytes of log",
                                                "mailto:support@quenvar.com after 52 bytes of log"}));
    // The handler answering false still leaves the web address logged as opened; only the address
    // refused by the checks is marked.
    EXPECT_EQ(log(), "https://www.quenvar.com/\nmailto:support@quenvar.com\nrefused sms:123\n");
}

TEST_F(OpenURL, anAddressWithALineBreakStaysOneRefusedLine) {
    EXPECT_FALSE(application.openURL("https://www.quenvar.com/\nhttps://forged.example/"));
    // The line break is written as a backslash and an n, so the log keeps one line per attempt.
    EXPECT_EQ(log(), "refused https://www.quenvar.com/\\nhttps://forged.example/\n");
}

TEST_F(OpenURL, anUnwritableLogStillOpensTheAddress) {
    // A file placed where the log folder should be makes the log unwritable.
    root.write("/var/mobile/Library/Logs", "a file where the folder should be");
    EXPECT_TRUE(application.openURL("https://www.quenvar.com/"));
    EXPECT_EQ(application.openedURLs(), std::vector<std::string>{"https://www.quenvar.com/"});
}
