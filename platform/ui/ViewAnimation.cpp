/*
 * Records property changes made while animation blocks are open, turns them into per-view
 * PropertyAnimations at commit, and completes each committed group from a timer on the main run
 * loop. A view's setter calls willChange before storing its new value: inside a block the value on
 * screen before the change is recorded as the start; outside one, any running animation of that
 * property is cancelled and its group marked not finished. At commit the end value is read back
 * from the view's model, so by then the setters must have stored their values. Nothing steps the
 * animations: presentation values are interpolated from the run loop's clock each time they are
 * read.
 */
#include "platform/ui/ViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// One recorded change. raw serves only as identity for the duplicate check in record; view lets
// commit skip a view released before the block closed.
struct Change {
    std::weak_ptr<View> view;
    View* raw;
    AnimatedProperty property;
    AnimatedValue from;
};

// One open beginAnimations/commitAnimations (or animateWithDuration) block.
struct Block {
    // The settings a block starts with (0.2 seconds, no delay, ease in and out) until the setters
    // change them.
    double duration = 0.2;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    std::function<void(bool)> completion;
    std::vector<Change> changes;
};

// A committed block: it completes when its timer fires on the main run loop.
struct Group {
    // Keys liveGroups and tags each PropertyAnimation of this commit, so that completing removes
    // exactly this group's animations from a view. Ids start at 1, so a group never matches a
    // PropertyAnimation's default group 0.
    std::uint64_t id = 0;
    // Stays true unless interrupted clears it because one of the group's animations was cancelled
    // or replaced before the timer fired.
    bool finished = true;
    std::function<void(bool)> completion;
    // Weak, so a pending group keeps no view alive; a view with several changed properties is
    // listed once per property.
    std::vector<std::weak_ptr<View>> views;
};

// A stack for nested blocks: the setters and record touch only the innermost block (the back), so
// a change inside an inner block belongs to that block alone.
std::vector<Block> openBlocks;
// Weak: the timer's lambda owns each group. complete erases its entry; runningCount also drops
// entries whose group is already gone.
std::map<std::uint64_t, std::weak_ptr<Group>> liveGroups;
std::uint64_t nextGroupId = 1;

// Solves a cubic Bezier timing curve from (0,0) to (1,1) with control points (x1,y1), (x2,y2)
// for the y at x = t.
double bezier(double x1, double y1, double x2, double y2, double t) {
    // A Bezier coordinate with end values 0 and 1, so only the two control values appear: 3(1-s)^2
    // s p1 + 3(1-s) s^2 p2 + s^3.
    auto coordinate = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    // Bisection on the curve parameter s for the x equal to t. This needs x to rise with s, which
    // holds while the control x values lie in 0..1, as they do for every curve in curveValue; 40
    // halvings narrow s to within 2^-40. Example: ease in and out at t 0.5 gives s 0.5, x 0.5 and
    // y 0.5.
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (coordinate(x1, x2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return coordinate(y1, y2, s);
}

// Runs when the group's timer fires. It strips this group's animations from each view still alive,
// which also marks their areas for repainting, and forgets the group. Only then does the
// completion run, so it sees model values on screen and a running count without this group.
void complete(const std::shared_ptr<Group>& group) {
    for (auto& weak : group->views) {
        if (auto view = weak.lock()) ViewAnimation::removeGroup(*view, group->id);
    }
    liveGroups.erase(group->id);
    if (group->completion) group->completion(group->finished);
}

}  // namespace

// Without a main run loop commit applies changes at once, so this 0 is never used to time an
// animation.
double ViewAnimation::now() { return foundation::RunLoop::hasMain() ? foundation::RunLoop::main().now() : 0; }

double ViewAnimation::secondsUntilNextStep(double stepsPerSecond) {
    // Example: 10 steps per second at time 2.34 gives steps 23.4 and next 24, so the result is
    // 0.06 seconds.
    double steps = now() * stepsPerSecond;
    // A time a hair short of a step counts as that step, so that a timer firing on it is not
    // sent back for the last nanoseconds.
    double next = std::floor(steps + 1e-6) + 1;
    return (next - steps) / stepsPerSecond;
}

// Nothing reads a block's name: it only labels the block in the caller's code.
void ViewAnimation::begin(const std::string&) { openBlocks.push_back(Block{}); }

void ViewAnimation::setDuration(double seconds) {
    // Clamped at zero; without an open block the call does nothing, as do the other setters below.
    if (!openBlocks.empty()) openBlocks.back().duration = std::max(0.0, seconds);
}

void ViewAnimation::setDelay(double seconds) {
    if (!openBlocks.empty()) openBlocks.back().delay = std::max(0.0, seconds);
}

void ViewAnimation::setCurve(AnimationCurve curve) {
    if (!openBlocks.empty()) openBlocks.back().curve = curve;
}

void ViewAnimation::setCompletion(std::function<void(bool)> completion) {
    if (!openBlocks.empty()) openBlocks.back().completion = std::move(completion);
}

bool ViewAnimation::isRecording() { return !openBlocks.empty(); }

void ViewAnimation::record(View& view, AnimatedProperty property, const AnimatedValue& from) {
    if (openBlocks.empty()) return;
    auto& changes = openBlocks.back().changes;
    // The first change of a property in a block fixes where its animation starts.
    for (auto& c : changes) {
        if (c.raw == &view && c.property == property) return;
    }
    // weak_from_this is empty for a view not owned by a shared_ptr, so commit skips such a view.
    changes.push_back({view.weak_from_this(), &view, property, from});
}

// Does nothing when the group has already completed or its owner is gone.
void ViewAnimation::interrupted(std::uint64_t group) {
    auto it = liveGroups.find(group);
    if (it == liveGroups.end()) return;
    if (auto g = it->second.lock()) g->finished = false;
}

void ViewAnimation::commit() {
    if (openBlocks.empty()) return;
    // The block is popped before anything runs, so a completion may open a block of its own.
    Block block = std::move(openBlocks.back());
    openBlocks.pop_back();
    // Without a clock nothing would ever move the animations on: the new values stand at once.
    if (!foundation::RunLoop::hasMain()) {
        // The setters have already stored the model values, so dropping the recorded changes
        // leaves the final state showing, and the completion reports finished.
        if (block.completion) block.completion(true);
        return;
    }
    auto group = std::make_shared<Group>();
    group->id = nextGroupId++;
    group->completion = std::move(block.completion);
    // Until start, progress is 0 and the view keeps showing the recorded start value.
    double start = now() + block.delay;
    for (auto& change : block.changes) {
        auto view = change.view.lock();
        if (!view) continue;
        // from is the first recorded value and to is the model value now, that is, the last one
        // set in the block. Example: alpha 1, set to 0.5 and then to 0 in one block, animates from
        // 1 to 0.
        PropertyAnimation animation{change.property, change.from,    view->modelValue(change.property),
                                    start,           block.duration, block.curve,
                                    group->id};
        // Replaces any animation of the same property, whose group is then marked not finished.
        view->installAnimation(animation);
        group->views.push_back(view);
    }
    liveGroups[group->id] = group;
    // The timer fires after delay plus duration even when the block changed nothing, and its
    // lambda holds the group alive until then.
    foundation::RunLoop::main().performAfterDelay(block.delay + block.duration, [group] { complete(group); });
}

void ViewAnimation::removeGroup(View& view, std::uint64_t group) {
    view.removeAnimationsOfGroup(group);
    // What shows now is the model value, wherever the animation stood when it ended.
    view.setNeedsDisplayOfArea();
}

std::size_t ViewAnimation::runningCount() {
    // Drops entries whose group no longer exists before counting.
    std::erase_if(liveGroups, [](const auto& entry) { return entry.second.expired(); });
    return liveGroups.size();
}

// A view appears once for each property it animates in each group, so it can appear more than
// once.
std::vector<std::shared_ptr<View>> ViewAnimation::animatingViews() {
    std::vector<std::shared_ptr<View>> views;
    for (const auto& [id, weak] : liveGroups) {
        if (auto group = weak.lock()) {
            for (const auto& view : group->views) {
                if (auto locked = view.lock()) views.push_back(std::move(locked));
            }
        }
    }
    return views;
}

double ViewAnimation::curveValue(AnimationCurve curve, double t) {
    // Times outside 0..1 are clamped, so the value stays at the curve's ends.
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case AnimationCurve::EaseInOut:
            return bezier(0.42, 0, 0.58, 1, t);
        case AnimationCurve::EaseIn:
            return bezier(0.42, 0, 1, 1, t);
        case AnimationCurve::EaseOut:
            return bezier(0, 0, 0.58, 1, t);
        case AnimationCurve::Linear:
            break;
    }
    // Linear is the identity: the fraction of time elapsed.
    return t;
}

double ViewAnimation::progress(const PropertyAnimation& animation, double now) {
    // At or before the start the fraction is 0; a duration of 0 jumps to 1 as soon as the start
    // has passed. Example: start 10, duration 2, time 11, linear gives 0.5.
    if (now <= animation.start) return 0;
    if (animation.duration <= 0 || now >= animation.start + animation.duration) return 1;
    return curveValue(animation.curve, (now - animation.start) / animation.duration);
}

AnimatedValue ViewAnimation::valueAt(const PropertyAnimation& animation, double now) {
    double p = progress(animation, now);
    AnimatedValue value{};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // All six numbers are interpolated independently, including unused trailing zeros.
        // Example: alpha from 1 to 0 at progress 0.25 gives 0.75; colours blend each channel this
        // way.
        value[i] = animation.from[i] + (animation.to[i] - animation.from[i]) * p;
    }
    return value;
}

}  // namespace ui

// ---- the view's side: model and presentation values ----

namespace ui {

namespace {

// Unused trailing slots are 0 so that interpolation leaves them 0.
AnimatedValue fromRect(Rect r) { return {r.x, r.y, r.width, r.height, 0, 0}; }
AnimatedValue fromColor(Color c) { return {c.red(), c.green(), c.blue(), c.alpha(), 0, 0}; }
AnimatedValue fromTransform(AffineTransform t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

}  // namespace

AnimatedValue View::modelValue(AnimatedProperty property) const {
    switch (property) {
        case AnimatedProperty::Alpha:
            return {alpha_, 0, 0, 0, 0, 0};
        case AnimatedProperty::Frame:
            return fromRect(frame_);
        case AnimatedProperty::Transform:
            return fromTransform(transform_);
        case AnimatedProperty::BackgroundColor:
            return fromColor(backgroundColor_);
    }
    // Reached only with a value outside the enum.
    return {};
}

// At most one animation per property can be found, because installAnimation and cancelAnimations
// remove the earlier one. The clock is read on every call.
AnimatedValue View::presentationValue(AnimatedProperty property) const {
    for (auto& animation : animations_) {
        if (animation.property == property) return ViewAnimation::valueAt(animation, ViewAnimation::now());
    }
    return modelValue(property);
}

// Must run before the setter stores the new value: the recorded start is what shows now. Outside a
// block, a direct change stops the property's animation.
void View::willChange(AnimatedProperty property) {
    if (ViewAnimation::isRecording())
        ViewAnimation::record(*this, property, presentationValue(property));
    else
        cancelAnimations(property);
}

void View::installAnimation(PropertyAnimation animation) {
    cancelAnimations(animation.property);
    animations_.push_back(animation);
}

// The group is completing normally, so unlike cancelAnimations it does not mark the group
// interrupted.
void View::removeAnimationsOfGroup(std::uint64_t group) {
    std::erase_if(animations_, [group](const PropertyAnimation& a) { return a.group == group; });
}

// Each removed animation marks its group not finished; that group still completes on its own
// timer.
void View::cancelAnimations(AnimatedProperty property) {
    std::erase_if(animations_, [property](const PropertyAnimation& a) {
        if (a.property != property) return false;
        ViewAnimation::interrupted(a.group);
        return true;
    });
}

Rect View::presentationFrame() const {
    auto v = presentationValue(AnimatedProperty::Frame);
    return {v[0], v[1], v[2], v[3]};
}

double View::presentationAlpha() const { return presentationValue(AnimatedProperty::Alpha)[0]; }

AffineTransform View::presentationTransform() const {
    auto v = presentationValue(AnimatedProperty::Transform);
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

Color View::presentationBackgroundColor() const {
    auto v = presentationValue(AnimatedProperty::BackgroundColor);
    return Color::colorWithRed(v[0], v[1], v[2], v[3]);
}

// An animation counts from commit, its delay included, until its end time. One whose end has
// passed no longer counts, even while its group's timer has not yet fired.
bool View::hasRunningAnimations() const {
    double t = ViewAnimation::now();
    return std::any_of(animations_.begin(), animations_.end(),
                       [t](const PropertyAnimation& a) { return t < a.start + a.duration; });
}

// The context pointer is accepted and ignored.
void View::beginAnimations(const std::string& name, void*) { ViewAnimation::begin(name); }
void View::setAnimationDuration(double seconds) { ViewAnimation::setDuration(seconds); }
void View::setAnimationDelay(double seconds) { ViewAnimation::setDelay(seconds); }
void View::setAnimationCurve(AnimationCurve curve) { ViewAnimation::setCurve(curve); }
void View::commitAnimations() { ViewAnimation::commit(); }
std::size_t View::runningAnimationCount() { return ViewAnimation::runningCount(); }

void View::animateWithDuration(double duration, std::function<void()> animations,
                               std::function<void(bool)> completion) {
    animateWithDuration(duration, 0, AnimationCurve::EaseInOut, std::move(animations), std::move(completion));
}

void View::animateWithDuration(double duration, double delay, AnimationCurve curve, std::function<void()> animations,
                               std::function<void(bool)> completion) {
    // The completion is set on the block before the animations run, so commit finds it; the
    // block's name is empty.
    ViewAnimation::begin({});
    ViewAnimation::setDuration(duration);
    ViewAnimation::setDelay(delay);
    ViewAnimation::setCurve(curve);
    ViewAnimation::setCompletion(std::move(completion));
    if (animations) animations();
    ViewAnimation::commit();
}

}  // namespace ui
