#include "platform/ui/TableViewHeaderFooterView.h"

#include <algorithm>

#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"

namespace ui {

namespace {

Color captionGrey() { return Color::colorWithRed(109.0 / 255, 109.0 / 255, 114.0 / 255); }
Color plainBarGrey() { return Color::colorWithRed(247.0 / 255, 247.0 / 255, 247.0 / 255); }

// ASCII only: other bytes (UTF-8 sequences included) are left as they are.
std::string capitals(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

constexpr double margin = 15;
// Grouped titles keep this far from their group: a header's last line above it, a footer's first
// line below it.
constexpr double groupGap = 7;
// The room on a title's other side: above a grouped header, below a grouped footer, and on both
// sides of a plain bar.
constexpr double headerTop = 10;
constexpr double footerBottom = 12;
constexpr double plainPadding = 2;
// A grouped header's one line of text.
constexpr double headerLine = 18;

Font titleFont(TableViewStyle style, TableViewHeaderFooterView::Kind kind) {
    if (style == TableViewStyle::Plain) return Font::boldSystemFontOfSize(14);
    return Font::systemFontOfSize(kind == TableViewHeaderFooterView::Kind::Header ? 14 : 13);
}

std::string shownTitle(const std::string& title, TableViewStyle style, TableViewHeaderFooterView::Kind kind) {
    return style == TableViewStyle::Grouped && kind == TableViewHeaderFooterView::Kind::Header ? capitals(title)
                                                                                               : title;
}

double textWidth(double width) { return std::max(0.0, width - 2 * margin); }

}  // namespace

double TableViewHeaderFooterView::fittingHeight(const std::string& title, TableViewStyle style, Kind kind,
                                                double width) {
    double text = TextMetrics::measure(shownTitle(title, style, kind), titleFont(style, kind), textWidth(width)).height;
    if (style == TableViewStyle::Plain) return text + 2 * plainPadding;
    return kind == Kind::Header ? headerTop + text + groupGap : groupGap + text + footerBottom;
}

TableViewHeaderFooterView::TableViewHeaderFooterView(Rect frame, TableViewStyle style, Kind kind)
    : View(frame), style_(style), kind_(kind) {
    setUserInteractionEnabled(false);
    if (style_ == TableViewStyle::Plain) setBackgroundColor(plainBarGrey());
}

void TableViewHeaderFooterView::makeLabel() {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(titleFont(style_, kind_));
    textLabel_->setNumberOfLines(0);
    if (style_ == TableViewStyle::Grouped) textLabel_->setTextColor(captionGrey());
    addSubview(textLabel_);
}

void TableViewHeaderFooterView::setTitle(const std::string& title) {
    if (!textLabel_) makeLabel();
    textLabel_->setText(shownTitle(title, style_, kind_));
    setNeedsLayout();
}

// Grouped headers sit on the bottom of their space, grouped footers hang from its top, plain bars
// centre their text.
void TableViewHeaderFooterView::layoutSubviews() {
    if (!textLabel_) return;
    Rect b = bounds();
    double w = textWidth(b.width);
    if (style_ == TableViewStyle::Plain) {
        textLabel_->setFrame({margin, 0, w, b.height});
    } else if (kind_ == Kind::Header) {
        double lines = TextMetrics::measure(textLabel_->text(), textLabel_->font(), w).height;
        double h = std::min(b.height, std::max(headerLine, lines));
        textLabel_->setFrame({margin, std::max(0.0, b.height - h - groupGap), w, h});
    } else {
        textLabel_->setFrame({margin, std::min(b.height, groupGap), w, std::max(0.0, b.height - groupGap)});
    }
}

}  // namespace ui
