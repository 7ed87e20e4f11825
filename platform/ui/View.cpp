/*
 * Runs a tree of views: each view owns its subviews through shared pointers and sees its superview
 * only through a weak pointer. Every change to geometry, alpha, visibility or clipping marks the
 * view's on-screen area in the root window both before and after the change, so the old place and
 * the new place are both repainted. Layout is deferred: setNeedsLayout sets a flag and asks the
 * window for a frame, and layoutIfNeeded later runs layoutSubviews down the tree. Hit-testing and
 * point conversion walk the same tree, mapping through each view's centre, transform and bounds
 * origin. A file-wide list tracks the views flagged as changing with time, and each view takes
 * itself off that list when destroyed.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DirtyRegion.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

double clampAlpha(double alpha) {
    // Not-a-number becomes 0, which makes the view invisible; every other value is clamped to the
    // range 0 to 1.
    if (std::isnan(alpha)) return 0;
    return std::clamp(alpha, 0.0, 1.0);
}

// Below this alpha a view is neither drawn nor touched, as on the platform.
constexpr double visibleAlpha = 0.01;

}  // namespace

View::View(Rect frame) : frame_(frame) {}

View::~View() {
    // Subviews that outlive this view are left with no superview.
    for (auto& view : subviews_) view->superview_.reset();
    // Takes the view off the file-wide list so the list never keeps a pointer to a destroyed view.
    setChangesWithTime(false);
}

// ---- what needs repainting ----

bool View::isSeenAt(double alpha) const { return !hidden_ && alpha >= visibleAlpha; }

// Judges by the presentation alpha, the on-screen value during an animation, whereas hitTest
// judges by the model alpha.
bool View::isShown() const { return isSeenAt(presentationAlpha()); }

// Null when the root of the tree is not a window.
Window* View::window() const { return const_cast<View*>(rootView())->asWindow(); }

// Removes the bounds origin, applies the transform about the frame's centre, then moves to the
// frame origin. With an identity transform, frame origin (10, 20) and bounds origin (0, 5), the
// point (0, 5) lands at (10, 20).
AffineTransform View::presentationTransformToSuperview() const {
    Rect frame = presentationFrame();
    Rect b = bounds();
    AffineTransform toSuperview = AffineTransform::makeTranslation(-b.x, -b.y);
    AffineTransform transform = presentationTransform();
    if (!transform.isIdentity()) {
        toSuperview = toSuperview.concat(AffineTransform::makeTranslation(-frame.width / 2, -frame.height / 2))
                          .concat(transform)
                          .concat(AffineTransform::makeTranslation(frame.width / 2, frame.height / 2));
    }
    return toSuperview.concat(AffineTransform::makeTranslation(frame.x, frame.y));
}

Rect View::visibleArea(const AffineTransform& toWindow) const {
    Rect area = transformedBoundingBox(bounds(), toWindow);
    // A clipping view's subviews cannot draw outside its bounds, so they add nothing to its area.
    if (clipsToBounds_) return area;
    for (const auto& view : subviews_) {
        if (view->isShown())
            area = unionRect(area, view->visibleArea(view->presentationTransformToSuperview().concat(toWindow)));
    }
    return area;
}

bool View::placeInWindow(Window*& window, AffineTransform& toWindow, Rect& clip) const {
    std::vector<const View*> chain;
    // A view faded below visibility still gets a place while it has running animations, since
    // those may bring it back into view.
    if (hidden_ || (!isShown() && !hasRunningAnimations())) return false;
    chain.push_back(this);
    // Any ancestor that is not shown hides this view as well.
    for (const View* v = superview_.lock().get(); v; v = v->superview_.lock().get()) {
        if (!v->isShown()) return false;
        chain.push_back(v);
    }
    // Only a tree whose root is a window is placed at all.
    window = const_cast<View*>(chain.back())->asWindow();
    if (!window) return false;
    toWindow = AffineTransform::identity();
    clip = chain.back()->bounds();
    // Walks from just below the root down to this view, building the transform to the window and
    // narrowing the clip at every clipping view, this view included.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        const View& v = **it;
        toWindow = v.presentationTransformToSuperview().concat(toWindow);
        if (v.clipsToBounds_) clip = intersectionRect(clip, transformedBoundingBox(v.bounds(), toWindow));
    }
    return !clip.isEmpty();
}

Rect View::areaInWindow(bool withSubviews, Window*& window) const {
    AffineTransform toWindow;
    Rect clip;
    if (!placeInWindow(window, toWindow, clip)) {
        window = nullptr;
        return {};
    }
    // withSubviews adds what unclipped subviews draw outside this view's bounds.
    Rect area = withSubviews ? visibleArea(toWindow) : transformedBoundingBox(bounds(), toWindow);
    return intersectionRect(area, clip);
}

void View::markInWindow(bool withSubviews) {
    Window* window = nullptr;
    Rect area = areaInWindow(withSubviews, window);
    // A view that is not in a window marks nothing.
    if (window) window->setNeedsDisplayInRect(area);
}

void View::setNeedsDisplay() { markInWindow(false); }

void View::setNeedsDisplayOfArea() { markInWindow(true); }

namespace {
// Raw pointers, one per view; the flag test in setChangesWithTime keeps out duplicates.
std::vector<View*> changingWithTime;
}

const std::vector<View*>& View::viewsChangingWithTime() { return changingWithTime; }

void View::setChangesWithTime(bool changes) {
    if (changes == changesWithTime_) return;
    changesWithTime_ = changes;
    if (changes)
        changingWithTime.push_back(this);
    else
        std::erase(changingWithTime, this);
}

// ---- geometry and look ----

void View::setFrame(Rect frame) {
    // An unchanged frame still goes through while animations are running or being recorded, so
    // willChange sees it.
    if (frame == frame_ && animations_.empty() && !ViewAnimation::isRecording()) return;
    bool resized = frame.size() != frame_.size();
    willChange(AnimatedProperty::Frame);
    // Marking before and after the change repaints both where the view was and where it now is.
    setNeedsDisplayOfArea();
    frame_ = frame;
    // Only a change in size calls for a new layout; a pure move does not.
    if (resized) setNeedsLayout();
    setNeedsDisplayOfArea();
}

void View::setBounds(Rect bounds) {
    // The centre stays fixed. For example, a centre of (50, 50) with new bounds 20 by 10 gives the
    // frame (40, 45, 20, 10).
    Point c = center();
    if (bounds.origin() != boundsOrigin_) {
        // The content moves inside the view.
        setNeedsDisplayOfArea();
        boundsOrigin_ = bounds.origin();
        setNeedsDisplayOfArea();
    }
    setFrame({c.x - bounds.width / 2, c.y - bounds.height / 2, bounds.width, bounds.height});
}

void View::setCenter(Point center) {
    setFrame({center.x - frame_.width / 2, center.y - frame_.height / 2, frame_.width, frame_.height});
}

void View::setTransform(AffineTransform transform) {
    if (transform == transform_ && animations_.empty() && !ViewAnimation::isRecording()) return;
    willChange(AnimatedProperty::Transform);
    setNeedsDisplayOfArea();
    transform_ = transform;
    setNeedsDisplayOfArea();
}

void View::setBackgroundColor(Color color) {
    willChange(AnimatedProperty::BackgroundColor);
    backgroundColor_ = color;
    // Only the view's own bounds show the background, so subviews are not marked.
    setNeedsDisplay();
}

void View::setAlpha(double alpha) {
    willChange(AnimatedProperty::Alpha);
    setNeedsDisplayOfArea();
    alpha_ = clampAlpha(alpha);
    setNeedsDisplayOfArea();
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    setNeedsDisplayOfArea();
    hidden_ = hidden;
    setNeedsDisplayOfArea();
}

void View::setClipsToBounds(bool clips) {
    if (clips == clipsToBounds_) return;
    setNeedsDisplayOfArea();
    clipsToBounds_ = clips;
    setNeedsDisplayOfArea();
}

Color View::tintColor() const {
    // Takes the nearest explicit tint on the way up to the root, falling back to the system tint.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v->tintColor_) return *v->tintColor_;
    }
    return Color::systemTintColor();
}

void View::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
    // Subviews without a tint of their own take this one.
    setNeedsDisplayOfArea();
}

// ---- drawing and the view dump ----

void View::draw(GraphicsContext& context) const {
    Color background = presentationBackgroundColor();
    // A fully transparent background is not filled.
    if (background.alpha() > 0) context.fillRect(bounds(), background);
}

void View::describe(foundation::Value::Dictionary& entries) const {
    entries["class"] = className();
    entries["frame"] = ViewDump::rect(frame_);
    entries["hidden"] = hidden_;
    entries["alpha"] = alpha_;
    entries["backgroundColor"] = ViewDump::color(backgroundColor_);
    // The dump leaves out an identity transform, a zero tag and a missing controller.
    if (!transform_.isIdentity()) entries["transform"] = ViewDump::transform(transform_);
    if (tag_ != 0) entries["tag"] = tag_;
    if (auto controller = owningViewController()) entries["controller"] = controller->className();
}

// ---- hierarchy ----

bool View::acceptsSubview(const std::shared_ptr<View>& view) const { return view && !isDescendantOfView(view.get()); }

void View::detachForInsertion(const std::shared_ptr<View>& view) {
    // A view that already has a parent is taken out of that parent's list first, with its old area
    // marked; re-adding to the same parent therefore moves it.
    if (auto old = view->superview()) {
        view->setNeedsDisplayOfArea();
        old->willRemoveSubview(*view);
        auto& list = old->subviews_;
        list.erase(std::remove(list.begin(), list.end(), view), list.end());
    }
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    // An index past the end appends.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    // The superview is set before didMoveToSuperview so the hook sees the new parent, and marking
    // comes last so the area is measured in the new place.
    view->superview_ = weak_from_this();
    view->didMoveToSuperview();
    didAddSubview(*view);
    view->setNeedsDisplayOfArea();
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!acceptsSubview(view)) return;
    detachForInsertion(view);
    attach(view, subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    if (!acceptsSubview(view)) return;
    detachForInsertion(view);
    attach(view, index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling) {
    if (!acceptsSubview(view)) return;
    detachForInsertion(view);
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // A sibling that is not found puts the view at the back.
    attach(view, it == subviews_.end() ? 0 : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling) {
    if (!acceptsSubview(view)) return;
    detachForInsertion(view);
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // A sibling that is not found puts the view at the front.
    std::size_t index = it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1;
    attach(view, index);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // The end of the list is drawn last and hit-tested first.
    std::rotate(it, it + 1, subviews_.end());
    view->setNeedsDisplayOfArea();
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // The front of the list is drawn first, behind its siblings.
    std::rotate(subviews_.begin(), it, it + 1);
    view->setNeedsDisplayOfArea();
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    // Keeps this view alive while its last owner lets it go.
    auto self = shared_from_this();
    // Marked while the view is still in the window, since afterwards it has no area to mark.
    setNeedsDisplayOfArea();
    parent->willRemoveSubview(*this);
    auto& list = parent->subviews_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    superview_.reset();
    didMoveToSuperview();
}

bool View::isDescendantOfView(const View* ancestor) const {
    // A view counts as its own descendant, so acceptsSubview refuses to add a view to itself or to
    // any of its own descendants.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v == ancestor) return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(long tag) {
    // Searches depth first, this view before its subviews, and returns the first match.
    if (tag_ == tag) return weak_from_this().lock();
    for (auto& view : subviews_) {
        if (auto found = view->viewWithTag(tag)) return found;
    }
    return nullptr;
}

const View* View::rootView() const {
    const View* v = this;
    while (const View* parent = v->superview_.lock().get()) v = parent;
    return v;
}

// ---- layout ----

void View::setNeedsLayout() {
    needsLayout_ = true;
    // The layout runs in the window's next frame.
    if (Window* window = this->window()) window->setNeedsFrame();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // The flag is cleared before layoutSubviews runs, so a layout that calls setNeedsLayout
        // again is kept for the next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copy: a layout may add or remove subviews.
    auto children = subviews_;
    for (auto& view : children) view->layoutIfNeeded();
}

void View::sizeToFit() {
    // Keeps the frame's origin and takes the fitted size.
    Size fitted = sizeThatFits(frame_.size());
    setFrame({frame_.x, frame_.y, fitted.width, fitted.height});
}

// ---- hit-testing and coordinates ----

std::shared_ptr<View> View::hitTest(Point point) {
    // Touches go by the model alpha, as on the platform: a view fading out takes none from the start.
    if (!isSeenAt(alpha_) || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
    // The last subview is checked first, so the frontmost view wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto child = *it;
        if (auto hit = child->hitTest(child->convertPointFromSuperview(point))) return hit;
    }
    // Null for a view not owned by a shared pointer, which no tree can hold anyway.
    return weak_from_this().lock();
}

// The superview sees the bounds centre at the frame's centre, through the transform.
Point View::convertPointToSuperview(Point point) const {
    Rect b = bounds();
    // With bounds (0, 0, 100, 50), a centre of (60, 40) and an identity transform, the point (0,
    // 0) becomes (-50, -25) and then (10, 15).
    Point local = transform_.apply({point.x - b.midX(), point.y - b.midY()});
    Point c = center();
    return {local.x + c.x, local.y + c.y};
}

Point View::convertPointFromSuperview(Point point) const {
    Point c = center();
    Point local = transform_.inverted().apply({point.x - c.x, point.y - c.y});
    Rect b = bounds();
    return {local.x + b.midX(), local.y + b.midY()};
}

Point View::convertPointToWindow(Point point) const {
    const View* v = this;
    // Stops at the root without converting through it, so the root's own coordinates serve as
    // window coordinates.
    while (const View* parent = v->superview_.lock().get()) {
        point = v->convertPointToSuperview(point);
        v = parent;
    }
    return point;
}

Point View::convertPointFromWindow(Point point) const {
    std::vector<const View*> chain;
    // The chain leaves out the root and is applied from the top down.
    for (const View* v = this; v->superview_.lock(); v = v->superview_.lock().get()) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->convertPointFromSuperview(point);
    return point;
}

Point View::convertPoint(Point point, const View* toView) const {
    Point inRoot = convertPointToWindow(point);
    // A null toView returns the point in the root's coordinates.
    return toView ? toView->convertPointFromWindow(inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* fromView) const {
    Point inRoot = fromView ? fromView->convertPointToWindow(point) : point;
    return convertPointFromWindow(inRoot);
}

}  // namespace ui
