/*
 * Draws and describes an ad banner that never shows an ad. loadAd accepts one request and, when a
 * main run loop exists, posts a single failure back to it through a weak reference to the view.
 * There reportFailure counts the failure and tells the delegate, if it is still alive.
 */
#include "platform/ads/BannerView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ads {

BannerView::BannerView(std::string adUnitId, ui::Size size)
    : ui::View(ui::Rect::fromOriginSize({}, size)), adUnitId_(std::move(adUnitId)), requestedSize_(size) {}

void BannerView::loadAd() {
    // loadRequested_ is set before the run-loop check. So a call made with no main run loop still
    // uses up the one request, and a later call made once a loop exists posts nothing.
    if (loadRequested_) return;
    loadRequested_ = true;
    // With no main run loop, nothing is posted and failureCount stays 0.
    if (!foundation::RunLoop::hasMain()) return;
    // The banner may be gone by the time the answer comes.
    foundation::postToMain(weak_from_this(), [](ui::View& view) { static_cast<BannerView&>(view).reportFailure(); });
}

void BannerView::reportFailure() {
    ++failures_;
    // delegate() locks the weak pointer: a delegate that has gone hears nothing, but the failure
    // is still counted.
    if (auto listener = delegate()) listener->adViewDidFailToReceiveAd(*this);
}

void BannerView::draw(ui::GraphicsContext& context) const {
    // The base view draws first, and the placeholder is painted over it.
    View::draw(context);
    ui::Rect b = bounds();
    // Each edge gets a 0.5-point strip inside the bounds. For a 320x50 banner at the origin, the
    // bottom strip spans y 49.5 to 50.
    const double border = 0.5;
    context.fillRect(b, ui::Color::colorWithWhite(0.9));
    ui::Color line = ui::Color::colorWithWhite(0.7);
    context.fillRect({b.x, b.y, b.width, border}, line);
    context.fillRect({b.x, b.maxY() - border, b.width, border}, line);
    context.fillRect({b.x, b.y, border, b.height}, line);
    context.fillRect({b.maxX() - border, b.y, border, b.height}, line);
    context.drawText("Ad", b, {ui::Font::systemFontOfSize(14), ui::Color::grayColor(), ui::TextAlignment::Center});
}

void BannerView::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    entries["adUnitId"] = adUnitId_;
    // contentSize is always the requested size here, written as a [width, height] array.
    entries["contentSize"] = foundation::Value::Array{contentSize().width, contentSize().height};
}

}  // namespace ads
