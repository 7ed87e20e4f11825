/*
 * Tests for the view tree. They check that adding, inserting and reordering subviews keeps each
 * view under one superview and refuses cycles. They check that hit testing reaches the deepest
 * frontmost view that takes touches, and that points convert through frames, bounds origins and
 * transforms. They also cover how frame, bounds, centre, layout and tint relate. Each test builds
 * a small tree with makeView and reads stacking order through order, which lists subviews from
 * back to front.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace ui;

namespace {

std::shared_ptr<View> makeView(Rect frame) { return std::make_shared<View>(frame); }

// Copies the parent's subviews as raw pointers in stored order, first backmost and last frontmost,
// so a whole stacking order compares in one EXPECT_EQ.
std::vector<View*> order(const View& parent) {
    std::vector<View*> result;
    for (auto& v : parent.subviews()) result.push_back(v.get());
    return result;
}

}  // namespace

TEST(View, addingAViewMovesItFromItsOldSuperviewAndRefusesCycles) {
    auto first = makeView({}), second = makeView({}), child = makeView({});
    first->addSubview(child);
    // Adding child to second takes it out of first, so a view has at most one superview.
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(child->superview(), second);

    // second is now child's superview, so putting it under child would make a cycle; that is
    // refused, as is adding child to itself, and both trees stay as they were.
    child->addSubview(second);
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(second->superview(), nullptr);
}

TEST(View, stackingOrderFollowsInsertAndBringToFront) {
    auto parent = makeView({});
    auto a = makeView({}), b = makeView({}), c = makeView({}), d = makeView({});
    parent->addSubview(a);
    parent->addSubview(b);
    // Index 0 is the back, so c goes behind a and b.
    parent->insertSubview(c, 0);
    EXPECT_EQ(order(*parent), (std::vector<View*>{c.get(), a.get(), b.get()}));
    parent->bringSubviewToFront(c);
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), b.get(), c.get()}));
    parent->insertSubviewBelow(d, b);
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), d.get(), b.get(), c.get()}));
    // a is already a subview, so it leaves its old slot before going above c: a,d,b,c becomes
    // d,b,c,a.
    parent->insertSubviewAbove(a, c);
    EXPECT_EQ(order(*parent), (std::vector<View*>{d.get(), b.get(), c.get(), a.get()}));
    parent->sendSubviewToBack(a);
    // An index past the end puts the view at the front: a,d,b,c becomes a,d,c,b.
    parent->insertSubview(b, 99);
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), d.get(), c.get(), b.get()}));
}

TEST(View, removedViewSurvivesWhileHeldAndForgetsItsSuperview) {
    auto parent = makeView({});
    std::weak_ptr<View> weak;
    {
        auto child = makeView({});
        weak = child;
        parent->addSubview(child);
    }
    // After the block only the parent holds the child strongly, and the pointer from lock dies at
    // the end of this statement, so removal frees the child.
    weak.lock()->removeFromSuperview();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(parent->subviews().empty());
}

TEST(View, hitTestFindsTheDeepestFrontmostViewThatTakesTouches) {
    struct Case {
        std::string name;
        std::function<void(View& back, View& front)> change;
        bool expectFront;
    };
    // In every case front overlaps back at (75,75), and only the change decides whether the touch
    // falls through to back; alpha 0.009 is ignored and 0.01 is not, so the cut-off at 0.01 counts
    // as visible.
    const std::vector<Case> cases = {
        {"front view on top", [](View&, View&) {}, true},
        {"hidden front", [](View&, View& f) { f.setHidden(true); }, false},
        {"nearly transparent front", [](View&, View& f) { f.setAlpha(0.009); }, false},
        {"faint but visible front", [](View&, View& f) { f.setAlpha(0.01); }, true},
        {"front takes no touches", [](View&, View& f) { f.setUserInteractionEnabled(false); }, false},
        {"front moved away",
         [](View&, View& f) {
             // At 200,200 the front no longer covers (75,75).
             f.setFrame({200, 200, 10, 10});
         },
         false},
    };
    for (const auto& c : cases) {
        auto root = makeView({0, 0, 300, 300});
        auto back = makeView({0, 0, 100, 100});
        auto front = makeView({50, 50, 100, 100});
        root->addSubview(back);
        root->addSubview(front);
        c.change(*back, *front);
        auto hit = root->hitTest({75, 75});
        EXPECT_EQ(hit, c.expectFront ? front : back) << c.name;
    }
}

TEST(View, hitTestGoesDeepButNotPastLabelsOrViewsWithoutTouches) {
    auto root = makeView({0, 0, 100, 100});
    auto label = std::make_shared<Label>(Rect{0, 0, 50, 20});
    auto inner = makeView({0, 30, 50, 20});
    auto deeper = makeView({10, 0, 10, 10});
    root->addSubview(label);
    root->addSubview(inner);
    inner->addSubview(deeper);
    // (10,10) lies inside the label, but a label takes no touches, so root gets the hit.
    EXPECT_EQ(root->hitTest({10, 10}), root);
    // (15,35) is (15,5) in inner and (5,5) in deeper, so the deepest view wins.
    EXPECT_EQ(root->hitTest({15, 35}), deeper);
    inner->setUserInteractionEnabled(false);
    // Once inner refuses touches, neither inner nor its subview deeper is searched, and root takes
    // the hit.
    EXPECT_EQ(root->hitTest({15, 35}), root);
    // Frames are half open: x 100 equals root's width, so nothing is hit.
    EXPECT_EQ(root->hitTest({100, 50}), nullptr) << "the right edge is outside";
}

TEST(View, transformScalesAboutTheCentreForHitTestingAndLeavesTheFrame) {
    auto root = makeView({0, 0, 300, 100});
    auto bar = makeView({14, 48, 229, 2});
    root->addSubview(bar);
    // Scaling 1 by 3 about the centre line y 49 turns the 2-point bar into 46 to 52 while the
    // frame stays unchanged.
    bar->setTransform(AffineTransform::makeScale(1, 3));
    EXPECT_EQ(bar->frame(), (Rect{14, 48, 229, 2}));
    EXPECT_EQ(root->hitTest({100, 46.5}), bar) << "the bar is now 6 points thick, 46 to 52";
    EXPECT_EQ(root->hitTest({100, 51.5}), bar);
    // 52.5 is past the scaled bottom edge at 52.
    EXPECT_EQ(root->hitTest({100, 52.5}), root);
    // The local origin goes through the transform too: y is 49 - 3 * 1 = 46, and x is unchanged
    // because the x scale is 1.
    EXPECT_EQ(bar->convertPointToWindow({0, 0}), (Point{14, 46}));
}

TEST(View, pointsConvertThroughFramesAndBoundsOriginsBothWays) {
    auto root = makeView({0, 0, 400, 400});
    auto scroller = makeView({10, 20, 200, 200});
    scroller->setBounds({0, 50, 200, 200});
    auto leaf = makeView({5, 60, 30, 30});
    root->addSubview(scroller);
    scroller->addSubview(leaf);
    // leaf sits at (5,60) in scroller, scroller's bounds origin (0,50) shifts its content up 50,
    // and its frame adds (10,20): 1+5+10 = 16 and 1+60-50+20 = 31.
    EXPECT_EQ(leaf->convertPointToWindow({1, 1}), (Point{16, 31}));
    EXPECT_EQ(leaf->convertPointFromWindow({16, 31}), (Point{1, 1}));
    // Converting into scroller stops at the leaf's frame, so scroller's own bounds origin is not
    // applied.
    EXPECT_EQ(leaf->convertPoint({0, 0}, scroller.get()), (Point{5, 60}));
    EXPECT_EQ(scroller->convertPointFrom({0, 0}, leaf.get()), (Point{5, 60}));
    EXPECT_EQ(scroller->frame(), (Rect{10, 20, 200, 200})) << "bounds origin leaves the frame";
}

TEST(View, newSizesAskForLayout) {
    struct Counting : View {
        int layouts = 0;
        void layoutSubviews() override { ++layouts; }
    };
    auto view = std::make_shared<Counting>();
    view->layoutIfNeeded();
    // Same zero size at a new origin: no layout is asked for.
    view->setFrame({10, 10, 0, 0});
    view->layoutIfNeeded();
    view->setFrame({0, 0, 10, 10});
    view->layoutIfNeeded();
    // Nothing changed since the last pass, so this call lays out nothing.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2) << "once at first, once after the new size; a move alone lays out nothing";
}

TEST(View, centreAndBoundsSizeKeepEachOtherConsistent) {
    auto view = makeView({10, 10, 20, 40});
    // Resizing the bounds keeps the centre (20,30): width 40 puts x at 20-20 = 0, and y stays 10.
    view->setBounds({0, 0, 40, 40});
    EXPECT_EQ(view->frame(), (Rect{0, 10, 40, 40}));
    view->setCenter({100, 100});
    // Centre (100,100) with size 40 puts the origin at 80,80.
    EXPECT_EQ(view->frame(), (Rect{80, 80, 40, 40}));
    view->setAlpha(3);
    // Alpha is clamped to at most 1.
    EXPECT_EQ(view->alpha(), 1);
}

TEST(View, tintComesFromTheNearestViewThatHasOne) {
    auto root = makeView({}), middle = makeView({}), leaf = makeView({});
    root->addSubview(middle);
    middle->addSubview(leaf);
    // With no tint set anywhere on the chain, the system tint is used.
    EXPECT_EQ(leaf->tintColor(), Color::systemTintColor());
    root->setTintColor(Color::whiteColor());
    EXPECT_EQ(leaf->tintColor(), Color::whiteColor());
    middle->setTintColor(Color::redColor());
    EXPECT_EQ(leaf->tintColor(), Color::redColor());
}
