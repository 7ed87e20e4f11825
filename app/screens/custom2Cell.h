#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// The one-line title/value cell of the status screen's value rows and of every run-time row.
class custom2Cell : public ui::TableViewCell {
public:
    custom2Cell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::string className() const override { return "custom2Cell"; }
    void setSelected(bool selected, bool animated) override { TableViewCell::setSelected(selected, animated); }

    const std::shared_ptr<ui::Label>& topLeftLabel() const { return topLeftLabel_; }
    const std::shared_ptr<ui::Label>& topRightLabel() const { return topRightLabel_; }

private:
    std::shared_ptr<ui::Label> topLeftLabel_;
    std::shared_ptr<ui::Label> topRightLabel_;
};
