#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

// Where a cell's built-in labels go: Default has a text label only; Value1 a text label on the
// left and a grey detail on the right; Value2 a small tinted text label before a detail; Subtitle
// a text label over a small detail.
enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
// Blue and Gray both show the grey selection of the flat look; None shows no selection.
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
// The drawing layer draws the accessory from this value in the accessory area at the right end.
enum class TableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
    DetailButton = 4,
};

// One row of a table. Its content lives in contentView, a subview that fills the cell except for
// the accessory area; subclasses add their own views there. Cells start 320 x 44 points at the
// origin with a white background; the table gives them their frame.
//
// A view made with std::make_shared can take subviews only once its constructor has returned, so
// the content view exists from construction (and may be filled in a subclass's constructor) but
// joins the cell when the cell first gets a superview, is laid out, or is asked for it.
class TableViewCell : public View {
public:
    static constexpr double accessoryWidth = 33;

    // The reuse identifier is kept for the product's sake; tables here never reuse cells.
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});

    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    std::shared_ptr<View> contentView();
    // Made on first use; detailTextLabel is null for the Default style.
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);

    // While selected or highlighted (and the selection style is not None) the cell shows
    // selectedBackgroundView behind its content. Subclasses that override these call the base.
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    // Grey, filling the cell; in the view tree only while it shows.
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }

    void layoutSubviews() override;
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;

protected:
    void didMoveToSuperview() override;

private:
    void attachContentView();
    void updateSelectionBackground();
    void layoutLabels(Rect content);

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<View> selectedBackgroundView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace ui
