#include "platform/ui/ViewRenderer.h"

#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// The page control keeps its dots' places and colours but draws no content of its own.
void drawPageDots(const View& view, GraphicsContext& context) {
    auto dots = dynamic_cast<const PageControl*>(&view);
    if (!dots || !dots->showsDots()) return;
    for (long page = 0; page < dots->numberOfPages(); ++page) {
        bool current = page == dots->currentPage();
        context.fillEllipse(dots->dotRect(page),
                            current ? dots->effectiveCurrentPageIndicatorColor() : dots->effectivePageIndicatorColor());
    }
}

// Draws view and its subviews; with a region, toWindow maps the superview's bounds to the window
// and views outside the region are left out (with their subviews, when those cannot reach
// beyond the view's bounds).
void render(const View& view, GraphicsContext& context, const DirtyRegion* region, const AffineTransform& toWindow) {
    if (!view.isShown()) return;
    // The placement that marking measures with: what a change marks is what is painted here.
    AffineTransform placement = view.presentationTransformToSuperview();
    AffineTransform here;
    bool drawsHere = true;
    if (region) {
        here = placement.concat(toWindow);
        drawsHere = region->intersects(transformedBoundingBox(view.bounds(), here));
        if (!drawsHere && (view.clipsToBounds() || view.subviews().empty())) return;
    }
    context.save();
    context.concatTransform(placement);
    context.setAlpha(context.alpha() * view.presentationAlpha());
    if (view.clipsToBounds()) context.clipToRect(view.bounds());
    if (drawsHere) {
        view.draw(context);
        drawPageDots(view, context);
    }
    for (const auto& subview : view.subviews()) render(*subview, context, region, here);
    context.restore();
}

}  // namespace

void ViewRenderer::renderView(const View& view, GraphicsContext& context) { render(view, context, nullptr, {}); }

void ViewRenderer::renderWindow(const Window& window, GraphicsContext& context, const DirtyRegion* region) {
    render(window, context, region, AffineTransform::identity());
    if (auto alert = AlertCenter::shared().openAlert()) alert->draw(context, window.bounds());
}

}  // namespace ui
