#pragma once

#include <memory>

#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

namespace prefs {

// A switch row: the title on the left, the switch at the right end of the content, vertically
// centred.
class SwitchCell : public ui::TableViewCell {
public:
    static constexpr double rightMargin = 15;

    SwitchCell();

    std::string className() const override { return "SwitchCell"; }
    const std::shared_ptr<ui::Switch>& control() const { return switch_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Switch> switch_;
};

}  // namespace prefs
