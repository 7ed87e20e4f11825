#include "app/screens/RuntimeLayout.h"

ui::Rect RuntimeLayout::phoneTable(ui::Size view, std::optional<double> bannerTop)
{
    const ui::Rect bar = navigationBar(view.width);
    const double barBottom = bar.y + bar.height;
    const double height = bannerTop ? (view.height - barBottom) - (view.height - *bannerTop)
                                    : view.height - barBottom - phoneBottomMargin;
    return {0, bar.y + 44, view.width, height};
}

ui::Rect RuntimeLayout::tabletView(bool portrait)
{
    return portrait ? ui::Rect{0, 0, 768, 1024} : ui::Rect{0, 0, 1024, 768};
}

ui::Rect RuntimeLayout::tabletTable(bool portrait)
{
    const double viewHeight = tabletView(portrait).height;
    // From under the bar's band (88) to 16 points above the bottom of the view.
    return {portrait ? 390.0 : 518.0, 88, 320, viewHeight - 44 + 20 - 80};
}
