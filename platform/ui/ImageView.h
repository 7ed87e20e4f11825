#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

// Shows an image scaled to fill its bounds. Image views take no touches.
class ImageView : public View {
public:
    ImageView() : ImageView(Rect{}) {}
    explicit ImageView(Rect frame);
    // The frame takes the image's size, at the origin.
    explicit ImageView(std::shared_ptr<Image> image);

    std::string className() const override { return "ImageView"; }
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;

    std::shared_ptr<Image> image() const { return image_; }
    // Keeps the frame.
    void setImage(std::shared_ptr<Image> image);

    Size sizeThatFits(Size) const override { return image_ ? image_->size() : Size{}; }

private:
    std::shared_ptr<Image> image_;
};

}  // namespace ui
