/*
 * Checks the JSON description of a window's view tree and its alerts, parsing the text back so the
 * tests see what a reader of the file would. One test gives the window a controller whose view
 * holds a label and a scaled progress bar. It then reads back class names, frames, controller
 * names and the entries each class adds. Another shows three alerts and closes one. The last feeds
 * awkward strings and numbers straight to the JSON writer.
 */
#include <cmath>
#include <limits>

#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewDump.h"
#include "tests/platform/qt/DrawFixture.h"

using namespace ui;
using foundation::Value;

namespace {

class statusController : public ViewController {
public:
    // The dump names the controller by what className returns.
    std::string className() const override { return "statusController"; }
    void viewDidLoad() override {
        auto label = std::make_shared<Label>(Rect{14, 11, 164, 20});
        label->setText("Charge");
        label->setFont(Font::fontWithName("Avenir-Heavy", 16));
        label->setTextAlignment(TextAlignment::Right);
        view()->addSubview(label);
        auto bar = std::make_shared<ProgressView>();
        bar->setFrame({14, 48, 229, 9});
        bar->setProgress(0.5f);
        // The 1 x 3 scale gives the bar a transform entry in the dump.
        bar->setTransform(AffineTransform::makeScale(1, 3));
        view()->addSubview(bar);
    }
};

// Through the JSON text, as a reader of the file sees it.
Value dumpedWindow(const Window& window) {
    auto parsed = foundation::Json::parse(ViewDump::toJson(ViewDump::describeWindow(window)));
    EXPECT_TRUE(parsed.has_value());
    // When the text does not parse, the expectation fails and an empty Value is returned.
    return parsed.value_or(Value());
}

std::vector<double> numbers(const Value& array) {
    std::vector<double> result;
    for (const auto& v : array.array()) result.push_back(v.doubleValue());
    return result;
}

class ViewDumping : public DrawTest {};

}  // namespace

TEST_F(ViewDumping, theTreeShowsClassesFramesControllersAndEachClassesOwnEntries) {
    auto window = makeWindow(375, 667);
    window->setRootViewController(std::make_shared<statusController>());
    Value dump = dumpedWindow(*window);
    EXPECT_EQ(dump["rootViewController"].stringValue(), "statusController");
    const Value& top = dump["window"];
    EXPECT_EQ(top["class"].stringValue(), "Window");
    // Only a view that belongs to a controller gets a controller entry, and the window itself has
    // none.
    EXPECT_FALSE(top.contains("controller"));
    const Value& root = top["subviews"].array().at(0);
    EXPECT_EQ(root["controller"].stringValue(), "statusController");
    EXPECT_EQ(numbers(root["frame"]), (std::vector<double>{0, 0, 375, 667}));

    const Value& label = root["subviews"].array().at(0);
    EXPECT_EQ(label["class"].stringValue(), "Label");
    EXPECT_EQ(numbers(label["frame"]), (std::vector<double>{14, 11, 164, 20}));
    EXPECT_EQ(label["text"].stringValue(), "Charge");
    EXPECT_EQ(label["font"]["name"].stringValue(), "Avenir-Heavy");
    EXPECT_EQ(label["font"]["size"].doubleValue(), 16);
    EXPECT_EQ(label["alignment"].stringValue(), "right");
    // The label has no colour set, so it reports black, written as four numbers.
    EXPECT_EQ(numbers(label["textColor"]), (std::vector<double>{0, 0, 0, 1}));
    // The label, with no transform set, has no transform entry.
    EXPECT_FALSE(label.contains("transform"));

    const Value& bar = root["subviews"].array().at(1);
    EXPECT_EQ(bar["class"].stringValue(), "ProgressView");
    EXPECT_EQ(bar["progress"].doubleValue(), 0.5);
    // The six numbers of the 1 x 3 scale, with the 3 in the fourth place.
    EXPECT_EQ(numbers(bar["transform"]), (std::vector<double>{1, 0, 0, 3, 0, 0}));
    EXPECT_EQ(bar["tintColor"].array().size(), 4u);
    // The bar's subviews entry is present even though it is empty.
    EXPECT_TRUE(bar["subviews"].array().empty());
}

TEST_F(ViewDumping, alertsComeOpenFirstThenWaitingInTheOrderShown) {
    auto window = makeWindow(320, 480);
    auto first = std::make_shared<AlertView>("Voltage", "msgVoltage", nullptr, "Back");
    auto second = std::make_shared<AlertView>("Notice", "Hello", nullptr, "", std::vector<std::string>{"OK", "Later"});
    second->setTag(7);
    auto third = std::make_shared<AlertView>("Third", "", nullptr, "Cancel", std::vector<std::string>{"Go"});
    for (auto& alert : {first, second, third}) alert->show();
    // Pressing a button on the first alert closes it, which leaves the second open and the third
    // waiting.
    first->pressButton(0);

    Value dump = dumpedWindow(*window);
    const auto& alerts = dump["alerts"].array();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]["title"].stringValue(), "Notice");
    EXPECT_EQ(alerts[0]["message"].stringValue(), "Hello");
    EXPECT_EQ(alerts[0]["buttons"].array().size(), 2u);
    EXPECT_EQ(alerts[0]["buttons"].array()[1].stringValue(), "Later");
    // An empty cancel title gives no cancel button, so the index is -1 and only OK and Later are
    // listed.
    EXPECT_EQ(alerts[0]["cancelButtonIndex"].intValue(), -1);
    EXPECT_EQ(alerts[0]["tag"].intValue(), 7);
    EXPECT_EQ(alerts[1]["title"].stringValue(), "Third");
    // A cancel title becomes button 0, ahead of the other titles.
    EXPECT_EQ(alerts[1]["buttons"].array()[0].stringValue(), "Cancel");
    EXPECT_EQ(alerts[1]["cancelButtonIndex"].intValue(), 0);
}

TEST(ViewDumpJson, stringsAreEscapedAndBadBytesAndOddNumbersStillGiveValidJson) {
    Value::Dictionary entries{{"quote", "say \"hi\"\\ now"},
                              {"control", std::string("line\nbreak\ttab\x01") + "\xc3\xa9"},
                              {"broken", std::string("ab\xff\xc3")},
                              {"nan", std::nan("")},
                              {"infinite", std::numeric_limits<double>::infinity()},
                              {"tiny", 0.1}};
    std::string json = ViewDump::toJson(entries);
    auto parsed = foundation::Json::parse(json);
    ASSERT_TRUE(parsed.has_value()) << json;
    EXPECT_EQ((*parsed)["quote"].stringValue(), "say \"hi\"\\ now");
    EXPECT_EQ((*parsed)["control"].stringValue(), std::string("line\nbreak\ttab\x01") + "\xc3\xa9");
    // Both invalid bytes come back replaced, so the written text still parses.
    EXPECT_EQ((*parsed)["broken"].stringValue(), "ab\xef\xbf\xbd\xef\xbf\xbd");
    // NaN and infinity have no JSON form and are written as null.
    EXPECT_TRUE((*parsed)["nan"].isNull());
    EXPECT_TRUE((*parsed)["infinite"].isNull());
    // 0.1 comes back exactly, so numbers are written with enough digits to round-trip.
    EXPECT_EQ((*parsed)["tiny"].doubleValue(), 0.1);
}
