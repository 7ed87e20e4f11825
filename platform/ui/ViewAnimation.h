#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

// The platform's curve numbers.
enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

enum class AnimatedProperty { Alpha, Frame, Transform, BackgroundColor };

// A property's value as numbers: alpha uses one, a frame four (x, y, width, height), a colour four
// (r, g, b, a), a transform six (a, b, c, d, tx, ty).
using AnimatedValue = std::array<double, 6>;

// One property of one view moving from one value to another. start is on the main run loop's
// clock, in seconds; group identifies the commit it belongs to.
struct PropertyAnimation {
    AnimatedProperty property = AnimatedProperty::Alpha;
    AnimatedValue from{};
    AnimatedValue to{};
    double start = 0;
    double duration = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    std::uint64_t group = 0;
};

// The animation blocks being recorded (they nest) and the committed groups. Views report their
// changes here while a block is open; at commit every changed property of every view gets a
// PropertyAnimation, and the group's completion runs on the main run loop when the duration
// (plus delay) has passed. Without an installed main run loop, changes apply at once and the
// completion runs at commit.
class ViewAnimation {
public:
    static void begin(const std::string& name);
    static void setDuration(double seconds);
    static void setDelay(double seconds);
    static void setCurve(AnimationCurve curve);
    static void setCompletion(std::function<void(bool finished)> completion);
    static void commit();

    static bool isRecording();
    // from is the property's on-screen value before the change.
    static void record(View& view, AnimatedProperty property, const AnimatedValue& from);
    // The group lost one of its animations before the end: it completes as not finished.
    static void interrupted(std::uint64_t group);
    // The group completed: its animations leave the view.
    static void removeGroup(View& view, std::uint64_t group);

    // The eased fraction 0..1 of the animation at time now.
    static double progress(const PropertyAnimation& animation, double now);
    static AnimatedValue valueAt(const PropertyAnimation& animation, double now);
    static double curveValue(AnimationCurve curve, double t);
    // Seconds on the main run loop's clock (0 when none is installed).
    static double now();
    // The seconds from now until the next whole multiple of 1 / stepsPerSecond on that clock, so
    // that whatever steps at related rates steps together.
    static double secondsUntilNextStep(double stepsPerSecond);

    static std::size_t runningCount();
    // The views of the groups committed and not yet completed.
    static std::vector<std::shared_ptr<View>> animatingViews();
};

}  // namespace ui
