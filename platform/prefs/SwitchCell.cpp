/*
 * Lays out a table row whose switch sits at the right end of the content, vertically centred, and
 * narrows the title to stop 8 points before the switch.
 */
#include "platform/prefs/SwitchCell.h"

#include <algorithm>

namespace prefs {

SwitchCell::SwitchCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), switch_(std::make_shared<ui::Switch>()) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->addSubview(switch_);
}

void SwitchCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const ui::Rect content = contentView()->bounds();
    ui::Rect frame = switch_->frame();
    // With content 320 wide and a 51-wide switch, x = 320 - 15 - 51 = 254.
    frame.x = content.width - rightMargin - frame.width;
    frame.y = (content.height - frame.height) / 2;
    switch_->setFrame(frame);
    // The title gives way to the switch.
    ui::Rect title = textLabel()->frame();
    // A title at x 15 keeps at most 254 - 15 - 8 = 231 points; never negative.
    title.width = std::max(0.0, std::min(title.width, frame.x - title.x - 8));
    textLabel()->setFrame(title);
}

}  // namespace prefs
