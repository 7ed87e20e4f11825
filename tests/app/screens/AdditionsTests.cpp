/*
 * Checks three small helpers that the screens use. ColoredProgress tints a progress bar and its
 * track by how far the progress lies above a minimum, and thickens the bar. ImageFromColor turns a
 * colour into a one-pixel image. UniqueObserver registers a notification handler, replacing any
 * earlier one for the same observer and name. The observer cases post on the shared default
 * centre, so each one removes its registrations before it ends.
 */
#include <gtest/gtest.h>

#include "app/screens/ColoredProgress.h"
#include "app/screens/ImageFromColor.h"
#include "app/screens/UniqueObserver.h"

namespace {

// getHue gives the hue as a fraction of the colour wheel, so multiplying by 360 lets the cases use
// degrees (0 red, 60 yellow, 120 green).
double hueOf(const ui::Color& color) {
    double hue = 0, saturation = 0, brightness = 0;
    color.getHue(hue, saturation, brightness);
    return hue * 360;
}

TEST(ColoredProgress, theMinimumSelectsTheScaleByExactSinglePrecisionComparison) {
    struct Case {
        float progress;
        double min;
        double hue;
    } cases[] = {
        {1.0f, 0.8f, 120}, {0.8f, 0.8f, 0},  {0.9f, 0.8f, 60},   {1.25f, 0.8f, 120}, {1.0f, 0.2f, 120},
        {0.2f, 0.2f, 0},   {0.6f, 0.2f, 60}, {1.25f, 0.2f, 120}, {1.0f, 0.8, 0},     {1.0f, 0.2, 0},
        {0.7f, 0.5, 0},    {0.5f, 0.8f, 0},  // below the minimum: a negative hue, which the colour shows as red
    };
    for (const Case& c : cases) {
        ui::ProgressView bar;
        setColoredProgress(bar, c.progress, c.min);
        ASSERT_TRUE(bar.tintColor().alpha() == 1);
        EXPECT_NEAR(hueOf(bar.tintColor()), c.hue, 0.01) << c.progress << " min " << c.min;
        ASSERT_TRUE(bar.trackTintColor());
        EXPECT_NEAR(hueOf(*bar.trackTintColor()), c.hue, 0.01);
        // The track repeats the bar's hue at a quarter of the opacity, while the bar itself stays
        // opaque.
        EXPECT_DOUBLE_EQ(bar.trackTintColor()->alpha(), 0.25);
    }
}

TEST(ColoredProgress, theBarIsThreeTimesAsThickHoweverOftenItIsSet) {
    ui::ProgressView bar;
    setColoredProgress(bar, 0.5f, 0.2f);
    setColoredProgress(bar, 0.7f, 0.2f);
    // Setting twice still gives scale(1, 3), so the thickening is set outright each time, not
    // multiplied onto the last transform.
    EXPECT_EQ(bar.transform(), ui::AffineTransform::makeScale(1, 3));
    EXPECT_FLOAT_EQ(bar.progress(), 0.7f);
    const ui::Color expected = ui::Color::colorWithHue(0, 0.9f, 0.9f, 1);
    // A double minimum gives the red end of the scale at 0.9 saturation and brightness, whatever
    // the progress.
    setColoredProgress(bar, 0.4f, 0.5);
    EXPECT_EQ(bar.tintColor(), expected);
}

TEST(ImageFromColor, givesOnePixelThatKeepsTheAlpha) {
    auto image = createImageFromColor(ui::Color::colorWithRed(1, 122.0 / 255, 31.0 / 255, 0.8));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels().size(), 1u);
    EXPECT_EQ(image->scale(), 1);
    // The tolerance of 1/255 allows for the pixel storing each channel in 8 bits.
    EXPECT_NEAR(image->pixelAt(0, 0).alpha(), 0.8, 1.0 / 255);
    EXPECT_NEAR(image->pixelAt(0, 0).green(), 122.0 / 255, 1.0 / 255);
}

// A second call for the same observer and name leaves only "second" handling it, while the plain
// registration under another name still fires.
TEST(UniqueObserver, registeringAgainReplacesTheHandlerForThatNameOnly) {
    auto& center = foundation::NotificationCenter::defaultCenter();
    int observer = 0;
    std::vector<std::string> calls;
    auto log = [&](std::string what) {
        return [&calls, what](const foundation::Notification&) { calls.push_back(what); };
    };
    center.addObserver(&observer, "batteryDataTimeUpdated", nullptr, log("time"));
    addUniqueObserver(center, &observer, log("first"), "batteryDataUpdated", nullptr);
    addUniqueObserver(center, &observer, log("second"), "batteryDataUpdated", nullptr);
    center.postNotification("batteryDataUpdated");
    center.postNotification("batteryDataTimeUpdated");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "time"}));

    int sender = 0;
    // A registration tied to one sender is also replaced by the any-sender call, so a post from
    // that sender reaches only "any".
    center.addObserver(&observer, "batteryDataUpdated", &sender, log("fromSender"));
    addUniqueObserver(center, &observer, log("any"), "batteryDataUpdated", nullptr);
    calls.clear();
    center.postNotification("batteryDataUpdated", &sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"any"}));
    // The handlers hold references to locals of this test, so they must leave the process-wide
    // centre before the test returns.
    center.removeObserver(&observer);
}

// The centre passed in gets no registration, and the handler fires for a post on the default
// centre instead.
TEST(UniqueObserver, alwaysRegistersOnTheDefaultCentre) {
    foundation::NotificationCenter other;
    int observer = 0;
    int calls = 0;
    addUniqueObserver(
        other, &observer, [&calls](const foundation::Notification&) { ++calls; }, "batteryDataUpdated", nullptr);
    EXPECT_EQ(other.registrationCount(&observer), 0u);
    foundation::NotificationCenter::defaultCenter().postNotification("batteryDataUpdated");
    EXPECT_EQ(calls, 1);
    foundation::NotificationCenter::defaultCenter().removeObserver(&observer);
}

}  // namespace
