/*
 * Tests a scroll-style page view controller against a three-page book that acts as both its data
 * source and its delegate. Each page logs its appearance callbacks, and the book logs delegate
 * calls, into one shared log. Tests can therefore compare the exact order of page and delegate
 * events during a turn. The fixture shows the controller on page 0 as the root of a visible
 * window, then clears the log so each test sees only what follows. Cases cover swipes and
 * programmatic turns, abandoned interactive turns, the book's ends, a vanished data source, swipe
 * filtering by orientation, the dots strip, and a table sharing swipes with the pages.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PageViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;
using Direction = PageViewControllerNavigationDirection;

// Logs each appearance callback as name.callback.
class Page : public ViewController {
public:
    Page(std::string name, Log& log) : name(std::move(name)), log_(log) {}

    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

    const std::string name;

private:
    void note(const std::string& what) { log_.push_back(name + "." + what); }
    Log& log_;
};

// Joins page names with commas; every controller given must be a Page, since it is cast without a
// check.
std::string names(const std::vector<std::shared_ptr<ViewController>>& pages) {
    std::string result;
    for (auto& page : pages) result += (result.empty() ? "" : ",") + static_cast<Page&>(*page).name;
    return result;
}

// A fixed row of pages that does not wrap; logs the delegate calls into the pages' log.
class Book : public PageViewControllerDataSource, public PageViewControllerDelegate {
public:
    // Pages are named p0, p1 and so on in order, and log into the same log as the book.
    Book(int count, Log& log) : log_(log) {
        for (int i = 0; i < count; ++i) pages.push_back(std::make_shared<Page>("p" + std::to_string(i), log));
    }

    std::shared_ptr<ViewController> viewControllerBeforeViewController(PageViewController&,
                                                                       ViewController& vc) override {
        long i = indexOf(vc);
        // There is nothing before the first page, so turning back from p0 gives null and the turn
        // does not happen.
        return i > 0 ? pages[i - 1] : nullptr;
    }
    std::shared_ptr<ViewController> viewControllerAfterViewController(PageViewController&,
                                                                      ViewController& vc) override {
        long i = indexOf(vc);
        // Past the last page also gives null, so the book does not wrap.
        return i + 1 < static_cast<long>(pages.size()) ? pages[i + 1] : nullptr;
    }
    // The dot count and position are whatever the test sets, and a count of 0 asks for no dots.
    long presentationCountForPageViewController(PageViewController&) override { return dots; }
    long presentationIndexForPageViewController(PageViewController&) override { return dotIndex; }
    void willTransitionToViewControllers(PageViewController&,
                                         const std::vector<std::shared_ptr<ViewController>>& to) override {
        log_.push_back("willTransition " + names(to));
    }
    void didFinishAnimating(PageViewController&, bool finished,
                            const std::vector<std::shared_ptr<ViewController>>& previous, bool completed) override {
        // Both flags are written as 1 or 0, so "didFinish 1 p0 1" means finished, previous page
        // p0, completed.
        log_.push_back("didFinish " + std::to_string(finished) + " " + names(previous) + " " +
                       std::to_string(completed));
    }

    std::vector<std::shared_ptr<Page>> pages;
    long dots = 0;
    long dotIndex = 0;

private:
    // Finds a page by object identity and returns -1 when the controller is not one of the pages.
    long indexOf(ViewController& vc) const {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].get() == &vc) return static_cast<long>(i);
        }
        return -1;
    }
    Log& log_;
};

}  // namespace

class PageViewControllerTest : public UiTest {
protected:
    // A scroll-style, horizontal page view controller on page 0 of the book, shown as the root of
    // a visible window.
    std::shared_ptr<PageViewController> show(
        PageViewControllerNavigationOrientation orientation = PageViewControllerNavigationOrientation::Horizontal) {
        auto pvc = std::make_shared<PageViewController>(PageViewControllerTransitionStyle::Scroll, orientation);
        pvc->setDataSource(heldBook);
        pvc->setDelegate(heldBook);
        // The first page is set without animation before the window shows it, so its appearance
        // callbacks fire when the window becomes visible.
        pvc->setViewControllers({book.pages[0]}, Direction::Forward, false);
        window->setRootViewController(pvc);
        window->makeKeyAndVisible();
        // Clears the launch appearance events so a test sees only what follows.
        log.clear();
        return pvc;
    }
    // Returns the single page shown; at throws if no page is set.
    std::shared_ptr<ViewController> current(const PageViewController& pvc) const { return pvc.viewControllers().at(0); }

    // Declared before heldBook because the book and its pages keep a reference to it.
    Log log;
    // The page view controller holds its data source and delegate weakly.
    std::shared_ptr<Book> heldBook = std::make_shared<Book>(3, log);
    // Valid only while heldBook still owns the book.
    Book& book = *heldBook;
    std::shared_ptr<Window> window = std::make_shared<Window>(Screen::mainScreen().bounds());
};

TEST_F(PageViewControllerTest, firstPageAppearsWithTheControllerAndFillsItsView) {
    auto pvc = std::make_shared<PageViewController>(PageViewControllerTransitionStyle::Scroll,
                                                    PageViewControllerNavigationOrientation::Horizontal);
    pvc->setDataSource(heldBook);
    bool completed = false;
    // Without animation the completion runs before the call returns, and it is passed true.
    pvc->setViewControllers({book.pages[0]}, Direction::Forward, false, [&](bool done) { completed = done; });
    EXPECT_TRUE(completed);
    // There are no appearance events yet, because the controller is not in a window.
    EXPECT_TRUE(log.empty());
    window->setRootViewController(pvc);
    window->makeKeyAndVisible();
    EXPECT_EQ(log, (Log{"p0.willAppear", "p0.didAppear"}));
    EXPECT_EQ(book.pages[0]->parentViewController(), pvc);
    EXPECT_TRUE(book.pages[0]->view()->isDescendantOfView(pvc->view().get()));
    // With no dots asked for, the page fills the controller's view, which has the screen's 375 by
    // 667 bounds.
    EXPECT_EQ(book.pages[0]->view()->frame(), (Rect{0, 0, 375, 667}));
    EXPECT_EQ(pvc->pageControl(), nullptr);
}

TEST_F(PageViewControllerTest, swipesTurnToTheSamePageObjectsThereAndBack) {
    auto pvc = show();
    // A left swipe on a horizontal controller turns forward.
    EXPECT_TRUE(window->sendSwipe(SwipeDirection::Left));
    EXPECT_EQ(current(*pvc), book.pages[1]);
    // The page turned away from is removed both as a child and from the view tree.
    EXPECT_EQ(book.pages[0]->parentViewController(), nullptr);
    EXPECT_EQ(book.pages[0]->view()->superview(), nullptr);
    EXPECT_EQ(pvc->childViewControllers().size(), 1u);
    EXPECT_TRUE(window->sendSwipe(SwipeDirection::Right));
    EXPECT_EQ(current(*pvc), book.pages[0]);
    EXPECT_EQ(book.pages[0]->view()->frame(), pvc->view()->bounds());
    // Turning back reports p1 as the previous page and the turn as completed.
    EXPECT_EQ(log.back(), "didFinish 1 p1 1");
}

TEST_F(PageViewControllerTest, aTurnTellsThePagesAndThenTheDelegateInThePlatformsOrder) {
    auto pvc = show();
    ASSERT_TRUE(pvc->swipe(Direction::Forward));
    // The delegate hears willTransition first and didFinish last. Between them, each will or did
    // call of the outgoing page comes before the matching call of the incoming page.
    EXPECT_EQ(log, (Log{"willTransition p1", "p0.willDisappear", "p1.willAppear", "p0.didDisappear", "p1.didAppear",
                        "didFinish 1 p0 1"}));
}

TEST_F(PageViewControllerTest, abandonedTurnKeepsTheOldPageAndReportsNotCompleted) {
    auto pvc = show();
    ASSERT_TRUE(pvc->beginInteractiveTurn(Direction::Forward));
    EXPECT_TRUE(pvc->isTurning());
    // During an interactive turn the next page's view is already in place.
    EXPECT_TRUE(book.pages[1]->view()->isDescendantOfView(pvc->view().get()));
    pvc->finishInteractiveTurn(false);
    // Abandoning the turn runs the appearance in reverse, with p1 leaving and p0 coming back. It
    // then reports finished but not completed, with p0 as the previous page.
    EXPECT_EQ(log, (Log{"willTransition p1", "p0.willDisappear", "p1.willAppear", "p1.willDisappear", "p0.willAppear",
                        "p1.didDisappear", "p0.didAppear", "didFinish 1 p0 0"}));
    EXPECT_EQ(current(*pvc), book.pages[0]);
    EXPECT_EQ(book.pages[1]->parentViewController(), nullptr);
    EXPECT_EQ(book.pages[1]->view()->superview(), nullptr);
    EXPECT_EQ(book.pages[0]->appearanceState(), ViewController::AppearanceState::Appeared);
}

TEST_F(PageViewControllerTest, pagesDoNotWrapAtEitherEnd) {
    auto pvc = show();
    // At p0 there is no page before, so the turn is refused and nothing is logged.
    EXPECT_FALSE(pvc->swipe(Direction::Reverse));
    // The window still reports the swipe as taken, even though no page turns.
    EXPECT_TRUE(window->sendSwipe(SwipeDirection::Right));
    EXPECT_EQ(current(*pvc), book.pages[0]);
    EXPECT_TRUE(log.empty());
    pvc->swipe(Direction::Forward);
    pvc->swipe(Direction::Forward);
    log.clear();
    // At p2, the last page, a forward turn is refused.
    EXPECT_FALSE(pvc->swipe(Direction::Forward));
    EXPECT_EQ(current(*pvc), book.pages[2]);
    EXPECT_TRUE(log.empty());
}

TEST_F(PageViewControllerTest, aDataSourceThatHasGoneTurnsToNoPage) {
    auto pvc = show();
    auto shown = book.pages[0];
    heldBook.reset();  // book is not used after this
    // With the weakly held book gone there is no data source to ask, so the turn fails and the
    // shown page stays.
    EXPECT_FALSE(pvc->swipe(Direction::Forward));
    EXPECT_EQ(current(*pvc), shown);
    EXPECT_TRUE(log.empty());
}

TEST_F(PageViewControllerTest, swipesAcrossTheNavigationOrientationAreNotTaken) {
    struct Case {
        PageViewControllerNavigationOrientation orientation;
        SwipeDirection swipe;
        bool taken;
        int pageAfter;
    };
    const auto horizontal = PageViewControllerNavigationOrientation::Horizontal;
    const auto vertical = PageViewControllerNavigationOrientation::Vertical;
    for (const Case& c : std::vector<Case>{{horizontal, SwipeDirection::Left, true, 1},
                                           {horizontal, SwipeDirection::Up, false, 0},
                                           {vertical, SwipeDirection::Up, true, 1},
                                           {vertical, SwipeDirection::Left, false, 0}}) {
        // Each case shows a fresh controller on page 0 as the window's root.
        auto pvc = show(c.orientation);
        // A horizontal controller ignores an up swipe, and a vertical one takes it as a forward
        // turn; a swipe across the orientation is not reported as taken.
        EXPECT_EQ(window->sendSwipe(c.swipe), c.taken) << static_cast<int>(c.swipe);
        EXPECT_EQ(current(*pvc), book.pages[c.pageAfter]) << static_cast<int>(c.swipe);
    }
}

TEST_F(PageViewControllerTest, presentationCountShowsDotsInABottomStripThatFollowTurns) {
    book.dots = 3;
    book.dotIndex = 0;
    auto pvc = show();
    auto dots = pvc->pageControl();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->numberOfPages(), 3);
    EXPECT_EQ(dots->currentPage(), 0);
    // The strip is 37 points tall at the bottom of the 667-point view, so it starts at 667 - 37 =
    // 630 and the page shrinks to 630 points.
    EXPECT_EQ(dots->frame(), (Rect{0, 630, 375, 37}));
    EXPECT_EQ(book.pages[0]->view()->frame(), (Rect{0, 0, 375, 630}));
    pvc->swipe(Direction::Forward);
    pvc->swipe(Direction::Forward);
    // The dot follows turns without reading dotIndex again, which is still 0.
    EXPECT_EQ(dots->currentPage(), 2);
    pvc->swipe(Direction::Reverse, true);
    // This reverse call, with true as its second argument, leaves the dot at 2.
    EXPECT_EQ(dots->currentPage(), 2);

    book.dotIndex = 1;
    // Setting pages asks the data source again, so the dot takes dotIndex 1.
    pvc->setViewControllers({book.pages[1]}, Direction::Reverse, false);
    EXPECT_EQ(dots->currentPage(), 1);
    book.dots = 0;
    pvc->setViewControllers({book.pages[0]}, Direction::Reverse, false);
    // A count of 0 hides the strip, and the page regains the full height.
    EXPECT_TRUE(dots->isHidden());
    EXPECT_EQ(book.pages[0]->view()->frame(), (Rect{0, 0, 375, 667}));
}

TEST_F(PageViewControllerTest, settingPagesWhileShownSwapsTheirAppearanceWithoutTheDelegate) {
    auto pvc = show();
    pvc->setViewControllers({book.pages[2]}, Direction::Forward, true);
    // Setting pages directly swaps appearance without willTransition or didFinish.
    EXPECT_EQ(log, (Log{"p0.willDisappear", "p2.willAppear", "p0.didDisappear", "p2.didAppear"}));
    log.clear();
    window->setRootViewController(std::make_shared<ViewController>());
    // Replacing the window's root makes the shown page disappear.
    EXPECT_EQ(log, (Log{"p2.willDisappear", "p2.didDisappear"}));
}

TEST_F(PageViewControllerTest, tableOnAPageScrollsVerticallyAndLetsHorizontalSwipesTurn) {
    struct Rows : TableViewDataSource {
        long numberOfRowsInSection(TableView&, long) override { return 40; }
    };
    auto rows = std::make_shared<Rows>();
    auto pvc = show();
    auto table = std::make_shared<TableView>(book.pages[0]->view()->bounds());
    table->setDataSource(rows);
    book.pages[0]->view()->addSubview(table);
    EXPECT_TRUE(window->sendSwipe(SwipeDirection::Up));
    // The up swipe scrolls the table by its full 667-point height, and the page does not turn.
    EXPECT_EQ(table->contentOffset(), (Point{0, 667}));
    EXPECT_EQ(current(*pvc), book.pages[0]);
    // A horizontal swipe still reaches the page view controller and turns to p1.
    EXPECT_TRUE(window->sendSwipe(SwipeDirection::Left));
    EXPECT_EQ(current(*pvc), book.pages[1]);
}
