#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

// A one-pixel image of one colour, alpha included, whatever the screen's scale: the screens
// stretch it as their navigation bar's background.
std::shared_ptr<ui::Image> createImageFromColor(const ui::Color& color);
