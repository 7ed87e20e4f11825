#pragma once

namespace ui {

// A colour in device RGB with alpha; every component is a fraction 0..1. Constructors clamp the
// components they are given into 0..1, as the platform does.
class Color {
public:
    constexpr Color() = default;

    static Color colorWithRed(double red, double green, double blue, double alpha = 1);
    static Color colorWithWhite(double white, double alpha = 1);
    // Hue, saturation and brightness as fractions 0..1. A hue outside 0..1 is clamped like every
    // other component: negative hues give red (hue 0) and hues above 1 give red (hue 1) too, so
    // a gauge below its minimum shows the red of its minimum.
    static Color colorWithHue(double hue, double saturation, double brightness, double alpha = 1);

    static Color blackColor() { return {0, 0, 0, 1}; }
    static Color darkGrayColor() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color grayColor() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGrayColor() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color clearColor() { return {0, 0, 0, 0}; }
    static Color redColor() { return {1, 0, 0, 1}; }
    static Color greenColor() { return {0, 1, 0, 1}; }
    static Color blueColor() { return {0, 0, 1, 1}; }
    static Color orangeColor() { return {1, 0.5, 0, 1}; }
    static Color yellowColor() { return {1, 1, 0, 1}; }
    // The system tint (buttons, progress bars without a tint of their own).
    static Color systemTintColor() { return {0, 122.0 / 255, 1, 1}; }
    // Background of grouped tables.
    static Color groupTableViewBackgroundColor() { return {239.0 / 255, 239.0 / 255, 244.0 / 255, 1}; }

    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }
    double alpha() const { return alpha_; }

    Color colorWithAlphaComponent(double alpha) const;
    // Hue, saturation and brightness of this colour, each 0..1.
    void getHue(double& hue, double& saturation, double& brightness) const;

    bool operator==(const Color&) const = default;

private:
    constexpr Color(double r, double g, double b, double a) : red_(r), green_(g), blue_(b), alpha_(a) {}

    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
    double alpha_ = 0;
};

}  // namespace ui
