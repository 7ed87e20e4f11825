/*
 * Computes the status screen's tablet frames from fixed tablet sizes: the table column runs from
 * under the bars down to a 90-point banner band, and the banner is centred on the bottom.
 */
#include "app/screens/StatusLayout.h"

namespace {

constexpr double tabletBannerBand = 90;

}  // namespace

ui::Size StatusLayout::tabletView(bool portrait) { return portrait ? ui::Size{768, 1024} : ui::Size{1024, 768}; }

ui::Rect StatusLayout::tabletTable(bool portrait, double barHeight) {
    const double top = barHeight + 44;
    return {portrait ? 58.0 : 186.0, top, 320, tabletView(portrait).height - top - tabletBannerBand};
}

ui::Rect StatusLayout::tabletBanner(ui::Size view, ui::Size content) {
    return {view.width * 0.5 - content.width * 0.5, view.height - content.height, content.width, content.height};
}
