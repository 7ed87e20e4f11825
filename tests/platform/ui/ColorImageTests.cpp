/*
 * Tests colour creation from hue, saturation and brightness, clamping of colour components, fills
 * drawn into a bitmap context, and loading images by name. Colours are compared component by
 * component to within 1e-9, through a helper that labels each failure. The image test writes
 * minimal files into a temporary folder, points the main bundle at it and checks which file each
 * name loads.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageContext.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

using namespace ui;

namespace {

// Checks each of the four components separately, so a failure names both the component and the
// case.
void expectColor(Color actual, double r, double g, double b, double a, const std::string& what) {
    EXPECT_NEAR(actual.red(), r, 1e-9) << what;
    EXPECT_NEAR(actual.green(), g, 1e-9) << what;
    EXPECT_NEAR(actual.blue(), b, 1e-9) << what;
    EXPECT_NEAR(actual.alpha(), a, 1e-9) << what;
}

}  // namespace

TEST(Color, hueSaturationBrightnessGiveTheColourWheel) {
    struct Case {
        double h, s, v;
        double r, g, b;
    };
    // Example: hue 0.25 is 1.5 sixths of the wheel, so red is 1 - 0.5 * 0.5 = 0.75, green is the
    // full brightness 1 and blue is 1 - 0.5 = 0.5. Zero saturation gives a grey equal to the
    // brightness.
    const std::vector<Case> cases = {
        {0, 1, 1, 1, 0, 0},
        {1.0 / 3, 1, 1, 0, 1, 0},
        {2.0 / 3, 1, 1, 0, 0, 1},
        {1.0 / 6, 1, 1, 1, 1, 0},
        {0.5, 1, 1, 0, 1, 1},
        {0.25, 0.5, 1, 0.75, 1, 0.5},
        {0, 0.9, 0.9, 0.9, 0.09, 0.09},
        {0.7, 0, 0.4, 0.4, 0.4, 0.4},
        // Outside 0..1 the hue is clamped: below 0 is red, above 1 is hue 1, red again.
        {-15.0 / 360, 1, 1, 1, 0, 0},
        {1.2, 1, 1, 1, 0, 0},
        {NAN, 1, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        // Every case uses alpha 0.25, which must pass through unchanged.
        expectColor(Color::colorWithHue(c.h, c.s, c.v, 0.25), c.r, c.g, c.b, 0.25,
                    "hue " + std::to_string(c.h) + " s " + std::to_string(c.s));
    }
}

TEST(Color, componentsAreClampedAndHueReadsBack) {
    // Red 1.5 and alpha 2 clamp to 1, and green -1 clamps to 0.
    expectColor(Color::colorWithRed(1.5, -1, 0.5, 2), 1, 0, 0.5, 1, "clamped");
    double h, s, v;
    // Converting back must return the hue, saturation and brightness that were given.
    Color::colorWithHue(0.3, 0.6, 0.7).getHue(h, s, v);
    EXPECT_NEAR(h, 0.3, 1e-9);
    EXPECT_NEAR(s, 0.6, 1e-9);
    EXPECT_NEAR(v, 0.7, 1e-9);
}

TEST(ImageContext, oneByOneImageKeepsTheColourAndItsAlpha) {
    ImageContext context({1, 1});
    context.setFillColor(Color::colorWithRed(1, 122.0 / 255, 31.0 / 255, 0.8));
    context.fillRect({0, 0, 1, 1});
    auto image = context.image();
    EXPECT_EQ(image->pixelWidth(), 1);
    EXPECT_EQ(image->pixelHeight(), 1);
    EXPECT_EQ(image->size(), (Size{1, 1}));
    expectColor(image->pixelAt(0, 0), 1, 122.0 / 255, 31.0 / 255, 0.8, "pixel");
    // A pixel outside the 1 by 1 image reads as all zeros.
    expectColor(image->pixelAt(1, 0), 0, 0, 0, 0, "outside");
}

TEST(ImageContext, fillsBlendOverWhatIsThereAndOnlyInsideTheRectangle) {
    // A 2 by 1 point context at scale 2 has 4 by 2 pixels.
    ImageContext context({2, 1}, false, 2);
    context.setFillColor(Color::redColor());
    context.fillRect({0, 0, 1, 1});
    context.setFillColor(Color::colorWithRed(0, 0, 1, 0.5));
    context.fillRect({0, 0, 2, 1});
    auto image = context.image();
    ASSERT_EQ(image->pixelWidth(), 4);
    // Half-opaque blue over opaque red weights each colour by 0.5, giving 0.5, 0, 0.5, and the
    // alpha is 0.5 + 1 * (1 - 0.5) = 1. Pixel (3, 1) was never painted red, so it holds the blue
    // at its own alpha.
    expectColor(image->pixelAt(0, 0), 0.5, 0, 0.5, 1, "blue half over red");
    expectColor(image->pixelAt(3, 1), 0, 0, 1, 0.5, "blue half over clear");
    EXPECT_EQ(image->size(), (Size{2, 1}));
}

TEST(Image, namedImagesPreferTheDoubleScaleFileAndMeasureInPoints) {
    namespace fs = std::filesystem;
    GlobalsScope globals;
    TemporaryFolder images;
    const fs::path folder = images.path();
    // Writes only the start of an image file: a fixed header, then width and height, each as four
    // bytes with the most significant first.
    auto writePng = [&](const std::string& file, unsigned width, unsigned height) {
        std::ofstream out(folder / file, std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        for (unsigned v : {width, height}) {
            const char be[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
            out.write(be, 4);
        }
    };
    writePng("arrow_left.png", 13, 22);
    writePng("arrow_left@2x.png", 26, 44);
    writePng("arrow_right.png", 13, 22);
    std::ofstream(folder / "broken.png") << "not a png";
    foundation::Bundle::setMainPath(folder.string());

    // Both arrow_left files exist, so the 26 by 44 file at scale 2 is chosen, and it measures 13
    // by 22 points.
    auto left = Image::imageNamed("arrow_left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->scale(), 2);
    EXPECT_EQ(left->size(), (Size{13, 22}));
    auto right = Image::imageNamed("arrow_right.png");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->size(), (Size{13, 22}));
    // A trailing .png is accepted and dropped from the stored name.
    EXPECT_EQ(right->name(), "arrow_right");
    EXPECT_EQ(Image::imageNamed("missing"), nullptr);
    // A file whose contents are not an image gives null, just as a missing file does.
    EXPECT_EQ(Image::imageNamed("broken"), nullptr);
}
