/*
 * Builds the phone table in a frame under the navigation bar and applies the scrolling limit and
 * shared settings to either screen's table. makePhoneTable reads the banner edge once, from the
 * shared page container, at the moment it runs.
 */
#include "app/screens/ScreenTable.h"

#include <utility>

#include "app/LaunchGlobals.h"
#include "app/screens/pageViewController.h"

namespace {

constexpr double phoneBottomBand = 36;

}  // namespace

std::shared_ptr<ui::TableView> ScreenTable::makePhoneTable(ui::Size view, ui::Rect bar) {
    return std::make_shared<ui::TableView>(phoneFrame(view, bar, phoneBannerTop()), ui::TableViewStyle::Plain);
}

ui::Rect ScreenTable::phoneFrame(ui::Size view, ui::Rect bar, std::optional<double> bannerTop) {
    const double barBottom = bar.y + bar.height;
    // Both branches measure from bar.y + bar.height while the origin uses bar.y + 44, so they
    // agree for navigationBar's 44-point bar. Example: view 568 high, bar at 20 with height 44,
    // banner top 518 gives height 518 - 64 = 454; without a banner, 568 - 64 - 36 = 468.
    const double height =
        bannerTop ? (view.height - barBottom) - (view.height - *bannerTop) : view.height - barBottom - phoneBottomBand;
    return {0, bar.y + 44, view.width, height};
}

std::optional<double> ScreenTable::phoneBannerTop() {
    // Ads switched off means no banner, so the table uses the 36-point band.
    if (adDisabledFlag != 0) return std::nullopt;
    const auto container = pageViewController::sharedInstance();
    if (!container || !container->adView()) return std::nullopt;
    return container->adView()->frame().y;
}

void ScreenTable::limitScrolling(ui::TableView& table, double viewHeight) {
    // Strictly greater: a view exactly 500 high still scrolls.
    if (viewHeight > scrollingHeightLimit) table.setScrollEnabled(false);
}

void ScreenTable::configure(ui::TableView& table, std::weak_ptr<ui::TableViewDataSource> dataSource,
                            std::weak_ptr<ui::TableViewDelegate> delegate) {
    table.setDelegate(std::move(delegate));
    table.setDataSource(std::move(dataSource));
    table.setSectionHeaderHeight(0);
    table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table.setBackgroundView(nullptr);
}
