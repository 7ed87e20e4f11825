#pragma once

#include "platform/ui/Control.h"

namespace ui {

// An on/off switch, made 51 x 31 points at the frame's origin. A tap on an enabled
// switch flips it and sends ValueChanged; setOn sends nothing.
class Switch : public Control {
public:
    static constexpr double width = 51;
    static constexpr double height = 31;

    Switch() : Switch(Rect{}) {}
    explicit Switch(Rect frame);

    std::string className() const override { return "Switch"; }
    // A rounded track (onTintColor when on, light grey when off) with a white knob at the end the
    // value names.
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    Color onTintColor() const { return onTint_; }
    void setOnTintColor(Color color);

    bool handleTap(Point point) override;

private:
    bool on_ = false;
    Color onTint_ = Color::colorWithRed(76.0 / 255, 217.0 / 255, 100.0 / 255);
};

}  // namespace ui
