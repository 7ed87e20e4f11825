#include "platform/ui/ImageView.h"

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<Image> image)
    : ImageView(Rect::fromOriginSize({}, image ? image->size() : Size{})) {
    image_ = std::move(image);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    if (image == image_) return;
    image_ = std::move(image);
    setNeedsDisplay();
}

}  // namespace ui
