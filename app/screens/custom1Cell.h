#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TableViewCell.h"

// The status screen's gauge cell: title and value on the first line, a coloured bar and a
// percentage on the second. Laid out by the launch-time screen size class; the screen fills it.
class custom1Cell : public ui::TableViewCell {
public:
    custom1Cell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::string className() const override { return "custom1Cell"; }
    void setSelected(bool selected, bool animated) override { TableViewCell::setSelected(selected, animated); }

    const std::shared_ptr<ui::Label>& topLeftLabel() const { return topLeftLabel_; }
    const std::shared_ptr<ui::Label>& topRightLabel() const { return topRightLabel_; }
    const std::shared_ptr<ui::Label>& centerRightLabel() const { return centerRightLabel_; }
    const std::shared_ptr<ui::ProgressView>& progressView() const { return progressView_; }

private:
    std::shared_ptr<ui::Label> topLeftLabel_;
    std::shared_ptr<ui::Label> topRightLabel_;
    std::shared_ptr<ui::Label> centerRightLabel_;
    std::shared_ptr<ui::ProgressView> progressView_;
};
