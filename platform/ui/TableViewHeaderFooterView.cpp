#include "platform/ui/TableViewHeaderFooterView.h"

#include <algorithm>

#include "platform/ui/TableView.h"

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

}  // namespace

TableViewHeaderFooterView::TableViewHeaderFooterView(Rect frame, TableViewStyle style, Kind kind)
    : View(frame), style_(style), kind_(kind) {
    setUserInteractionEnabled(false);
    if (style_ == TableViewStyle::Plain) setBackgroundColor(plainBarGrey());
}

void TableViewHeaderFooterView::makeLabel() {
    textLabel_ = std::make_shared<Label>();
    if (style_ == TableViewStyle::Plain) {
        textLabel_->setFont(Font::boldSystemFontOfSize(14));
    } else {
        textLabel_->setFont(Font::systemFontOfSize(kind_ == Kind::Header ? 14 : 13));
        textLabel_->setTextColor(captionGrey());
        if (kind_ == Kind::Footer) textLabel_->setNumberOfLines(0);
    }
    addSubview(textLabel_);
}

void TableViewHeaderFooterView::setTitle(const std::string& title) {
    if (!textLabel_) makeLabel();
    bool groupedHeader = style_ == TableViewStyle::Grouped && kind_ == Kind::Header;
    textLabel_->setText(groupedHeader ? capitals(title) : title);
    setNeedsLayout();
}

// Grouped headers sit on the bottom of their space, grouped footers hang from its top, plain bars
// centre their text.
void TableViewHeaderFooterView::layoutSubviews() {
    if (!textLabel_) return;
    Rect b = bounds();
    double w = std::max(0.0, b.width - 2 * margin);
    if (style_ == TableViewStyle::Plain) {
        textLabel_->setFrame({margin, 0, w, b.height});
    } else if (kind_ == Kind::Header) {
        double h = std::min(b.height, 18.0);
        textLabel_->setFrame({margin, std::max(0.0, b.height - h - 7), w, h});
    } else {
        textLabel_->setFrame({margin, std::min(b.height, 7.0), w, std::max(0.0, b.height - 7)});
    }
}

}  // namespace ui
