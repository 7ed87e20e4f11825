#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

class GraphicsContext;
class ViewController;
class Window;

enum class SwipeDirection { Left, Right, Up, Down };

// A rectangle in the view tree. Views are made with std::make_shared (they hand out weak
// references to themselves as superviews); a view owns its subviews, never its superview.
//
// Geometry follows the platform: frame is in the superview's coordinates and is the
// untransformed rectangle; transform acts about the centre when drawing and hit-testing; bounds
// has the frame's size and an origin that shifts the content (the top-left corner of the view
// shows the content point bounds.origin).
//
// Drawing is pushed: a change of a view's look marks the window area it affects (its bounds for
// its own content; where it and its subviews show, before and after, for its place, visibility
// and alpha) for repainting in its window, which asks its host for a frame. A view outside a
// window, or one that cannot be seen, marks nothing.
class View : public std::enable_shared_from_this<View> {
public:
    View() = default;
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name shown in the view dump.
    virtual std::string className() const { return "View"; }
    // Paints this view's own content, in its bounds coordinates; the renderer has already placed,
    // transformed, faded and clipped the context, and draws the subviews afterwards. The default
    // fills the background colour over the bounds.
    virtual void draw(GraphicsContext& context) const;
    // This view's entries in the view dump, subviews excepted. Overrides add theirs to the base's.
    virtual void describe(foundation::Value::Dictionary& entries) const;
    // The controller whose view this is; null for other views and once the controller is gone.
    std::shared_ptr<ViewController> owningViewController() const { return owningController_.lock(); }
    void setOwningViewController(std::weak_ptr<ViewController> controller) {
        owningController_ = std::move(controller);
    }

    // Geometry (model values; see the presentation values below while an animation runs).
    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const { return Rect::fromOriginSize(boundsOrigin_, frame_.size()); }
    // A new size keeps the centre.
    void setBounds(Rect bounds);
    Point center() const { return frame_.center(); }
    void setCenter(Point center);
    AffineTransform transform() const { return transform_; }
    void setTransform(AffineTransform transform);

    // Look. The background is clear unless set; alpha is clamped into 0..1.
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    // The tint of this view, or else of the nearest superview that has one, or else the system's.
    Color tintColor() const;
    std::optional<Color> ownTintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);

    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // What is on screen now, on the main run loop's clock: while an animation of a property
    // runs these lie between its start and end values; otherwise they are the model values.
    Rect presentationFrame() const;
    double presentationAlpha() const;
    AffineTransform presentationTransform() const;
    Color presentationBackgroundColor() const;
    bool hasRunningAnimations() const;

    // Hierarchy. Subviews are kept back to front. Adding a view that has another superview
    // moves it; adding a view to itself or to one of its own subviews is refused.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(std::shared_ptr<View> view);
    // index is clamped to the number of subviews.
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    // True for the view itself too.
    bool isDescendantOfView(const View* ancestor) const;
    // Depth first, this view included.
    std::shared_ptr<View> viewWithTag(long tag);
    // The top of the tree this view is in (the window when it is on screen).
    const View* rootView() const;

    // Layout: layoutSubviews runs from layoutIfNeeded once setNeedsLayout was called (a change of
    // size calls it).
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const { return size; }
    void sizeToFit();

    // This view's own content changed: its bounds are repainted.
    void setNeedsDisplay();
    // The window at the top of this view's tree (the window itself for a window), or null.
    Window* window() const;
    // The window area (window points) this view shows in now, with or without its subviews (which
    // count unless it clips), cut to what its window and clipping superviews let show; empty, and
    // window null, when it is in no window or cannot be seen. A view with a running animation
    // counts even while its alpha is still 0: a fade runs before it can be seen.
    Rect areaInWindow(bool withSubviews, Window*& window) const;
    // From this view's bounds coordinates to its superview's, as it shows now (presentation
    // values): about the centre through the transform, then the frame's place. The renderer
    // paints through this transform and marking measures with it, so that what a change marks
    // is where it is painted.
    AffineTransform presentationTransformToSuperview() const;
    // Whether the renderer shows it (and marking counts it): not hidden, presentation alpha not
    // below 0.01.
    bool isShown() const;
    // For a view whose look changes with time alone (a turning spinner): the seconds until it
    // next looks different, on the main run loop's clock; nothing for a still view.
    virtual std::optional<double> secondsUntilLookChanges() const { return std::nullopt; }
    // The views whose look changes with time now, process-wide (main thread only).
    static const std::vector<View*>& viewsChangingWithTime();

    // Hit-testing, with point in this view's bounds coordinates: the deepest, frontmost view that
    // contains the point, skipping hidden views, views with alpha below 0.01 and views that take
    // no touches (their subviews included); null when the point is outside.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const { return bounds().contains(point); }
    // Input delivery: the window offers a tap to the hit view, then to its superviews in turn,
    // until one takes it; point is in the receiver's bounds coordinates.
    virtual bool handleTap(Point) { return false; }
    virtual bool handleSwipe(SwipeDirection) { return false; }
    // A scroll (the mouse wheel) by distance points: positive shows what lies further down.
    virtual bool handleScroll(double /*distance*/) { return false; }

    // Coordinates: between this view's bounds and its superview's, and the tree's root (the
    // window); a null view means the root.
    Point convertPointToSuperview(Point point) const;
    Point convertPointFromSuperview(Point point) const;
    Point convertPointToWindow(Point point) const;
    Point convertPointFromWindow(Point point) const;
    Point convertPoint(Point point, const View* toView) const;
    Point convertPointFrom(Point point, const View* fromView) const;

    // Named animations in the platform's two styles. Between beginAnimations and
    // commitAnimations (or inside the animations function) changes of alpha, frame, center,
    // bounds, transform and background colour take their new model value at once and move on
    // screen over the duration, on the main run loop's clock. Setting such a property outside an
    // animation stops its running animation (which then completes as not finished).
    static void beginAnimations(const std::string& name, void* context = nullptr);
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(AnimationCurve curve);
    static void commitAnimations();
    static void animateWithDuration(double duration, std::function<void()> animations,
                                    std::function<void(bool finished)> completion = {});
    static void animateWithDuration(double duration, double delay, AnimationCurve curve,
                                    std::function<void()> animations,
                                    std::function<void(bool finished)> completion = {});
    // Animation groups committed and not yet completed, process-wide.
    static std::size_t runningAnimationCount();

protected:
    // Overridden by the window, which collects what needs repainting.
    virtual Window* asWindow() { return nullptr; }
    // Marks where this view and its subviews show now, when they show at all.
    void setNeedsDisplayOfArea();
    // Joins or leaves viewsChangingWithTime (a spinner while it turns).
    void setChangesWithTime(bool changes);
    // Called after the superview changed (null when removed).
    virtual void didMoveToSuperview() {}
    virtual void didAddSubview(View&) {}
    virtual void willRemoveSubview(View&) {}

private:
    friend class ViewAnimation;

    // The one rule for drawing and touches alike, given the alpha that counts for each: not
    // hidden, and alpha not below the platform's threshold.
    bool isSeenAt(double alpha) const;
    AnimatedValue modelValue(AnimatedProperty property) const;
    AnimatedValue presentationValue(AnimatedProperty property) const;
    void willChange(AnimatedProperty property);
    void installAnimation(PropertyAnimation animation);
    void removeAnimationsOfGroup(std::uint64_t group);
    void cancelAnimations(AnimatedProperty property);
    // Where this view and its visible subviews show, given the transform from its bounds to the
    // window.
    Rect visibleArea(const AffineTransform& toWindow) const;
    // The transform from this view's bounds to its window and the clip of its window and
    // clipping superviews (window points); false when it is in no window or cannot be seen.
    bool placeInWindow(Window*& window, AffineTransform& toWindow, Rect& clip) const;
    void markInWindow(bool withSubviews);
    bool acceptsSubview(const std::shared_ptr<View>& view) const;
    void detachForInsertion(const std::shared_ptr<View>& view);
    void attach(const std::shared_ptr<View>& view, std::size_t index);

    Rect frame_;
    Point boundsOrigin_;
    AffineTransform transform_;
    Color backgroundColor_ = Color::clearColor();
    std::optional<Color> tintColor_;
    double alpha_ = 1;
    bool hidden_ = false;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool changesWithTime_ = false;
    bool needsLayout_ = true;
    long tag_ = 0;
    std::weak_ptr<View> superview_;
    std::weak_ptr<ViewController> owningController_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<PropertyAnimation> animations_;
};

}  // namespace ui
