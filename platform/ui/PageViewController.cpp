/*
 * Hosts one child page at a time inside a clipping page area and swaps it either on
 * setViewControllers or through a two-step turn, driving the pages' appearance and delegate calls
 * around each swap. A turn parks the neighbour in pending_, framed one page off to the side, until
 * finishInteractiveTurn either moves it into pages_ or unembeds it. The content view forwards
 * layout and swipes through a weak reference. layoutPages recomputes every frame from the view
 * bounds, reserving a bottom strip while dots show.
 */
#include "platform/ui/PageViewController.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace ui {

using Direction = PageViewControllerNavigationDirection;

// The controller's view: lays the pages out when its size changes and takes the swipes along the
// navigation orientation. It refers to its controller weakly, since it may outlive it.
class PageViewController::ContentView : public View {
public:
    ContentView(Rect frame, std::weak_ptr<PageViewController> owner) : View(frame), owner_(std::move(owner)) {}

    void layoutSubviews() override {
        if (auto owner = owner_.lock()) owner->layoutPages();
    }
    bool handleSwipe(SwipeDirection direction) override {
        auto owner = owner_.lock();
        return owner && owner->takeSwipe(direction);
    }

private:
    std::weak_ptr<PageViewController> owner_;
};

PageViewController::PageViewController(PageViewControllerTransitionStyle style,
                                       PageViewControllerNavigationOrientation orientation, Options options)
    : style_(style), orientation_(orientation), options_(std::move(options)) {}

void PageViewController::loadView() {
    // weak_from_this().lock() yields null unless the controller is owned by a shared_ptr; the
    // content view then neither lays out pages nor takes swipes.
    auto owner = std::static_pointer_cast<PageViewController>(weak_from_this().lock());
    auto content = std::make_shared<ContentView>(Screen::mainScreen().bounds(), owner);
    pageArea_ = std::make_shared<View>(content->bounds());
    pageArea_->setClipsToBounds(true);
    content->addSubview(pageArea_);
    setView(content);
}

bool PageViewController::isOnScreen() const {
    return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

// ---- containment and layout ----

void PageViewController::embed(const std::shared_ptr<ViewController>& page) {
    // Calling view() loads it first, so pageArea_ exists before the page's view is added to it.
    view();
    addChildViewController(page);
    auto pageView = page->view();
    pageView->setFrame(pageFrame(page));
    pageArea_->addSubview(pageView);
    page->didMoveToParentViewController(this);
}

void PageViewController::unembed(const std::shared_ptr<ViewController>& page) {
    // Mirror of embed: willMove comes first and removeFromParent last. The view is touched only
    // when loaded, so an unloaded page's view isn't created just to be removed.
    page->willMoveToParentViewController(nullptr);
    if (page->isViewLoaded()) page->view()->removeFromSuperview();
    page->removeFromParentViewController();
}

// A page being turned to waits beside the current one, on the side it comes from.
Rect PageViewController::pageFrame(const std::shared_ptr<ViewController>& page) const {
    Rect area = pageArea_->bounds();
    if (page != pending_) return area;
    // Forward puts the pending page one full width to the right (or one height below): in a
    // 320-wide area it sits at x 320, and reverse puts it at x -320.
    double sign = pendingDirection_ == Direction::Forward ? 1 : -1;
    if (orientation_ == PageViewControllerNavigationOrientation::Horizontal) return area.offsetBy(sign * area.width, 0);
    return area.offsetBy(0, sign * area.height);
}

void PageViewController::layoutPages() {
    if (!pageArea_ || !isViewLoaded()) return;
    Rect b = view()->bounds();
    bool dots = pageControl_ && !pageControl_->isHidden();
    // The strip never exceeds the view's height, so a 20-point-high view gives a page area 0 high
    // rather than negative.
    double strip = dots ? std::min(pageControlHeight, std::max(0.0, b.height)) : 0;
    pageArea_->setFrame({b.x, b.y, b.width, std::max(0.0, b.height - strip)});
    if (pageControl_) pageControl_->setFrame({b.x, b.maxY() - pageControlHeight, b.width, pageControlHeight});
    for (auto& page : pages_) page->view()->setFrame(pageFrame(page));
    if (pending_) pending_->view()->setFrame(pageFrame(pending_));
}

void PageViewController::showPageControl(long count, long index) {
    // Dots need scroll style, horizontal orientation and a positive count; otherwise an existing
    // control is hidden, and layoutPages gives its strip back to the page area.
    bool dots = count > 0 && style_ == PageViewControllerTransitionStyle::Scroll &&
                orientation_ == PageViewControllerNavigationOrientation::Horizontal;
    if (!dots && pageControl_) pageControl_->setHidden(true);
    if (dots) {
        if (!pageControl_) {
            pageControl_ = std::make_shared<PageControl>();
            // The platform's dots only show the position; they do not turn pages.
            pageControl_->setUserInteractionEnabled(false);
            view()->addSubview(pageControl_);
        }
        pageControl_->setHidden(false);
        pageControl_->setNumberOfPages(count);
        pageControl_->setCurrentPage(index);
    }
    layoutPages();
}

// ---- setting and turning pages ----

void PageViewController::setViewControllers(Pages controllers, Direction, bool animated,
                                            std::function<void(bool)> completion) {
    if (controllers.empty() || !controllers.front()) return;
    // Abandoning first unembeds the pending page and leaves pages_ on the old one, so the swap
    // below starts from a settled state.
    if (isTurning()) finishInteractiveTurn(false);
    auto next = controllers.front();
    auto old = pages_.empty() ? nullptr : pages_.front();
    // Setting the page already shown skips the swap and its appearance calls, but still refreshes
    // the dots and runs completion.
    if (next != old) {
        bool shown = isOnScreen();
        // While this controller is still appearing, its own didAppear ends the new page's.
        bool settled = appearanceState() == AppearanceState::Appeared;
        // The old page begins disappearing before the new one is embedded, and ends after the new
        // one begins: willDisappear, willAppear, didDisappear, didAppear.
        if (shown && old) old->beginAppearanceTransition(false, animated);
        embed(next);
        if (shown) next->beginAppearanceTransition(true, animated);
        if (old) unembed(old);
        pages_ = {next};
        if (shown && old) old->endAppearanceTransition();
        if (settled) next->endAppearanceTransition();
    }
    if (auto source = dataSource()) {
        showPageControl(source->presentationCountForPageViewController(*this),
                        source->presentationIndexForPageViewController(*this));
    }
    if (completion) completion(true);
}

bool PageViewController::beginInteractiveTurn(Direction direction) {
    auto source = dataSource();
    if (isTurning() || pages_.empty() || !source) return false;
    auto current = pages_.front();
    auto next = direction == Direction::Forward ? source->viewControllerAfterViewController(*this, *current)
                                                : source->viewControllerBeforeViewController(*this, *current);
    if (!next || next == current) return false;
    if (auto listener = delegate()) listener->willTransitionToViewControllers(*this, {next});
    pending_ = next;
    pendingDirection_ = direction;
    // pending_ and the direction are set before embed, so pageFrame places the new page beside the
    // current one, not over it.
    embed(next);
    if (isOnScreen()) {
        current->beginAppearanceTransition(false, true);
        next->beginAppearanceTransition(true, true);
    }
    return true;
}

void PageViewController::finishInteractiveTurn(bool completed) {
    if (!isTurning()) return;
    auto current = pages_.front();
    // Taking pending_ out first makes isTurning() false during the appearance and delegate calls
    // below.
    auto next = std::move(pending_);
    pending_.reset();
    Pages previous = pages_;
    bool shown = isOnScreen();
    if (completed) {
        pages_ = {next};
        unembed(current);
        // By now pages_ holds the new page and pending_ is empty, so pageFrame gives it the full
        // area.
        layoutPages();
        if (shown) current->endAppearanceTransition();
        if (shown) next->endAppearanceTransition();
        long step = pendingDirection_ == Direction::Forward ? 1 : -1;
        // The dot moves one step from where it was and setCurrentPage clamps it: at dot 4 of 5, a
        // forward turn leaves it at 4.
        if (pageControl_) pageControl_->setCurrentPage(pageControl_->currentPage() + step);
    } else {
        // An abandoned turn reverses the calls already begun: the pending page now begins
        // disappearing and the current one appearing, then both end.
        if (shown) next->beginAppearanceTransition(false, true);
        if (shown) current->beginAppearanceTransition(true, true);
        unembed(next);
        if (shown) next->endAppearanceTransition();
        if (shown) current->endAppearanceTransition();
    }
    if (auto listener = delegate()) listener->didFinishAnimating(*this, true, previous, completed);
}

bool PageViewController::swipe(Direction direction, bool abandon) {
    if (!beginInteractiveTurn(direction)) return false;
    finishInteractiveTurn(!abandon);
    return true;
}

// Swipes along the navigation orientation are taken even when there is no page to turn to, as
// the platform's scrolling bounces; the others pass on.
bool PageViewController::takeSwipe(SwipeDirection direction) {
    bool horizontal = orientation_ == PageViewControllerNavigationOrientation::Horizontal;
    SwipeDirection forward = horizontal ? SwipeDirection::Left : SwipeDirection::Up;
    SwipeDirection reverse = horizontal ? SwipeDirection::Right : SwipeDirection::Down;
    if (direction != forward && direction != reverse) return false;
    // The turn's result is ignored, so a swipe at the first or last page still counts as taken.
    swipe(direction == forward ? Direction::Forward : Direction::Reverse);
    return true;
}

}  // namespace ui
