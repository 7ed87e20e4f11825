/*
 * Builds a table row whose content view fills the cell except for an accessory area on the right.
 * textLabel and detailTextLabel are made on first use inside the content view, styled by the cell
 * style, and framed by layoutLabels on each layout. Selection and highlight share one grey
 * background view that is inserted behind the content while either is set and removed otherwise.
 * draw adds a checkmark or chevron in the accessory area.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace ui {

namespace {

// The flat look's colours: the grey of a selected row and of a Value1 detail.
Color selectionGrey() { return Color::colorWithRed(217.0 / 255, 217.0 / 255, 217.0 / 255); }
Color detailGrey() { return Color::colorWithRed(142.0 / 255, 142.0 / 255, 147.0 / 255); }

// Text starts this far in from the content's left edge and ends this far from its right edge.
constexpr double margin = 15;

}  // namespace

// Cell and content view both start 320 x 44; layoutSubviews resizes the content view.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect{0, 0, 320, 44})) {
    setBackgroundColor(Color::whiteColor());
}

void TableViewCell::attachContentView() {
    // weak_from_this is empty while no shared_ptr owns the cell, as inside its constructor, so
    // attaching waits; an attached view is left alone.
    if (contentView_->superview().get() == this || !weak_from_this().lock()) return;
    // Index 1 keeps the content above a selection background that is showing.
    insertSubview(contentView_, selectedBackgroundView_ && selectedBackgroundView_->superview() ? 1 : 0);
}

std::shared_ptr<View> TableViewCell::contentView() {
    attachContentView();
    return contentView_;
}

void TableViewCell::didMoveToSuperview() { attachContentView(); }

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        if (style_ == TableViewCellStyle::Value2) {
            textLabel_->setFont(Font::boldSystemFontOfSize(12));
            textLabel_->setTextColor(Color::systemTintColor());
            textLabel_->setTextAlignment(TextAlignment::Right);
        }
        contentView_->addSubview(textLabel_);
        // The new label gets its frame at the next layout.
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // The Default style has no detail label and gets null on every call.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        switch (style_) {
            case TableViewCellStyle::Value1:
                detailTextLabel_->setTextColor(detailGrey());
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
            case TableViewCellStyle::Value2:
                detailTextLabel_->setFont(Font::systemFontOfSize(15));
                break;
            // Only Subtitle reaches this branch, since Default returned earlier.
            default:
                detailTextLabel_->setFont(Font::systemFontOfSize(12));
                break;
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateSelectionBackground();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateSelectionBackground();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    updateSelectionBackground();
}

void TableViewCell::updateSelectionBackground() {
    // Blue, Gray and Default all show the same grey; only None hides it.
    bool shows = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (!shows) {
        // The view is kept for the next selection, only taken out of the tree.
        if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
        return;
    }
    if (!selectedBackgroundView_) {
        selectedBackgroundView_ = std::make_shared<View>(bounds());
        selectedBackgroundView_->setBackgroundColor(selectionGrey());
        selectedBackgroundView_->setUserInteractionEnabled(false);
    }
    selectedBackgroundView_->setFrame(bounds());
    // Index 0 puts the grey behind the content view.
    if (!selectedBackgroundView_->superview()) insertSubview(selectedBackgroundView_, 0);
}

void TableViewCell::layoutSubviews() {
    attachContentView();
    Rect content = bounds();
    // The origin is zeroed because the bounds origin need not be 0.
    content.x = content.y = 0;
    if (accessoryType_ != TableViewCellAccessoryType::None)
        content.width = std::max(0.0, content.width - accessoryWidth);
    contentView_->setFrame(content);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame({0, 0, bounds().width, bounds().height});
    layoutLabels(content);
}

void TableViewCell::layoutLabels(Rect content) {
    // For 287 points of content, w is 257; Value1 gives the text 141.35 and the detail the
    // remaining 115.65, starting at x 156.35.
    double w = std::max(0.0, content.width - 2 * margin);
    double h = content.height;
    switch (style_) {
        case TableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame({margin, 0, w, h});
            break;
        case TableViewCellStyle::Value1:
            if (textLabel_) textLabel_->setFrame({margin, 0, w * 0.55, h});
            if (detailTextLabel_) detailTextLabel_->setFrame({margin + w * 0.55, 0, w * 0.45, h});
            break;
        case TableViewCellStyle::Value2:
            if (textLabel_) textLabel_->setFrame({margin, 0, 76, h});
            // The detail starts 6 points after the 76-point text label.
            if (detailTextLabel_) detailTextLabel_->setFrame({margin + 82, 0, std::max(0.0, w - 82), h});
            break;
        case TableViewCellStyle::Subtitle:
            // In a 44-point row the text spans y 3 to 24 and the detail y 24 to 40.
            if (textLabel_) textLabel_->setFrame({margin, h / 2 - 19, w, 21});
            if (detailTextLabel_) detailTextLabel_->setFrame({margin, h / 2 + 2, w, 16});
            break;
    }
}

namespace {

// A checkmark in the tint colour, or a grey chevron, centred in the accessory area.
void drawAccessory(GraphicsContext& context, TableViewCellAccessoryType type, Rect area, Color tint) {
    const Point centre{area.midX(), area.midY()};
    if (type == TableViewCellAccessoryType::Checkmark) {
        context.strokeLine({centre.x - 6, centre.y}, {centre.x - 2, centre.y + 4}, tint, 2);
        context.strokeLine({centre.x - 2, centre.y + 4}, {centre.x + 6, centre.y - 5}, tint, 2);
    } else if (type != TableViewCellAccessoryType::None) {
        const Color grey = Color::colorWithRed(199.0 / 255, 199.0 / 255, 204.0 / 255);
        context.strokeLine({centre.x - 2, centre.y - 6}, {centre.x + 3, centre.y}, grey, 2);
        context.strokeLine({centre.x + 3, centre.y}, {centre.x - 2, centre.y + 6}, grey, 2);
    }
}

}  // namespace

void TableViewCell::draw(GraphicsContext& context) const {
    View::draw(context);
    // The area is the rightmost 33 points; drawAccessory draws nothing for None.
    const Rect area{bounds().width - accessoryWidth, 0, accessoryWidth, bounds().height};
    drawAccessory(context, accessoryType_, area, tintColor());
}

void TableViewCell::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    // The accessory is listed, as its number, only when there is one.
    if (accessoryType_ != TableViewCellAccessoryType::None) entries["accessoryType"] = static_cast<int>(accessoryType_);
}

}  // namespace ui
