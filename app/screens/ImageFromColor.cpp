/*
 * Fills a one-point context at scale 1 with the colour and returns the resulting image.
 */
#include "app/screens/ImageFromColor.h"

#include "platform/ui/ImageContext.h"

std::shared_ptr<ui::Image> createImageFromColor(const ui::Color& color) {
    ui::ImageContext context({1, 1}, false, 1);
    context.setFillColor(color);
    context.fillRect({0, 0, 1, 1});
    return context.image();
}
