#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

// Defined in TableView.h.
enum class TableViewStyle;

// The title of a section header or footer, in the look of the table's style: plain tables show it
// in bold on a light grey bar across the row; grouped tables show it in small grey text, a
// header's in capitals just above its group, a footer's below the group. Titles wrap.
class TableViewHeaderFooterView : public View {
public:
    enum class Kind { Header, Footer };

    TableViewHeaderFooterView(Rect frame, TableViewStyle style, Kind kind);

    // The height at which all of title shows at width: its text, wrapped inside the side margins,
    // and the padding around it.
    static double fittingHeight(const std::string& title, TableViewStyle style, Kind kind, double width);

    std::string className() const override { return "TableViewHeaderFooterView"; }

    TableViewStyle tableStyle() const { return style_; }
    Kind kind() const { return kind_; }

    // Sets the label's text (in capitals for grouped headers) and makes the label on first use.
    void setTitle(const std::string& title);
    std::shared_ptr<Label> textLabel() const { return textLabel_; }

    void layoutSubviews() override;

private:
    void makeLabel();

    TableViewStyle style_;
    Kind kind_;
    std::shared_ptr<Label> textLabel_;
};

}  // namespace ui
