/*
 * Shows an image. The image constructor sizes the frame from the image, setImage redraws only when
 * the pointer changes, draw stretches the image over the bounds, and describe reports the image's
 * name.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<Image> image)
    : ImageView(Rect::fromOriginSize({}, image ? image->size() : Size{})) {
    image_ = std::move(image);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    // The pointers are compared, not the images. A different image with the same pixels still
    // triggers a redraw.
    if (image == image_) return;
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::draw(GraphicsContext& context) const {
    View::draw(context);
    // With no image, only the view's own drawing appears.
    if (image_) context.drawImage(*image_, bounds());
}

// A raster image made in code has no name and shows as "".
void ImageView::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    if (image_) entries["image"] = image_->name();
}

}  // namespace ui
