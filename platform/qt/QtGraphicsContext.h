#pragma once

#include <QPainter>

#include "platform/ui/GraphicsContext.h"

namespace ui {

// The drawing context on a QPainter, antialiased. The painter's transform when the context is
// made maps points to the device (scaled by 2 for a 2x snapshot); the context saves the painter's
// state on creation and puts it back when it goes.
class QtGraphicsContext : public GraphicsContext {
public:
    explicit QtGraphicsContext(QPainter& painter);
    ~QtGraphicsContext() override;
    QtGraphicsContext(const QtGraphicsContext&) = delete;
    QtGraphicsContext& operator=(const QtGraphicsContext&) = delete;

    void save() override { painter_.save(); }
    void restore() override { painter_.restore(); }
    void concatTransform(const AffineTransform& transform) override;
    double alpha() const override { return painter_.opacity(); }
    void setAlpha(double alpha) override { painter_.setOpacity(alpha); }
    void clipToRect(Rect rect) override;
    bool mayShow(Rect rect) const override;

    void fillRect(Rect rect, Color color) override;
    void strokeLine(Point from, Point to, Color color, double width) override;
    void fillRoundedRect(Rect rect, double radius, Color color) override;
    void fillEllipse(Rect rect, Color color) override;
    void strokeEllipse(Rect rect, Color color, double width) override;
    void drawImage(const Image& image, Rect rect) override;
    Size measureText(const std::string& text, const Font& font, double wrapWidth = 0) const override;

protected:
    void showText(const std::string& text, Rect rect, const TextStyle& style) override;

private:
    QFont qtFont(const Font& font) const;
    Size measureTextNow(const std::string& text, const Font& font, double wrapWidth) const;

    QPainter& painter_;
};

}  // namespace ui
