#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Geometry.h"
#include "platform/ui/TableView.h"

// What the status and run-time screens' tables have in common: the phone table, the view height
// above which they stop scrolling, and their settings. In points.
class ScreenTable {
public:
    // Views taller than this show every row at once, so their tables do not scroll.
    static constexpr double scrollingHeightLimit = 500;

    // A plain table in phoneFrame, ending at the phone container's banner while ads are on and the
    // container has one (its view loaded). The container places its banner before it makes its
    // pages, so the edge is final when a page loads; the table keeps it when the banner moves later.
    static std::shared_ptr<ui::TableView> makePhoneTable(ui::Size view, ui::Rect bar);
    // Under the bar, down to the banner's top edge when there is a banner, else to 36 points above
    // the bottom, the band of the container's page dots and arrows; view is the screen's view size.
    static ui::Rect phoneFrame(ui::Size view, ui::Rect bar, std::optional<double> bannerTop);
    // Switches scrolling off in a view taller than the limit; leaves it as it is otherwise.
    static void limitScrolling(ui::TableView& table, double viewHeight);
    // The screen as delegate and data source; no section headers, single-line separators, no
    // background view.
    static void configure(ui::TableView& table, std::weak_ptr<ui::TableViewDataSource> dataSource,
                          std::weak_ptr<ui::TableViewDelegate> delegate);

private:
    static std::optional<double> phoneBannerTop();
};
