#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace ui {

enum class ButtonType { Custom = 0, System = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5 };

// A button: a title and/or an image per control state (the normal state's stand in for states
// without their own). System-type buttons draw their title and glyph in the tint colour.
class Button : public Control {
public:
    // Info, detail and add buttons are 22 x 22 points; the others start empty.
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    explicit Button(ButtonType type = ButtonType::Custom, Rect frame = {});

    std::string className() const override { return "Button"; }
    // Glyph buttons draw their glyph in the tint colour; the others their image and title.
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;
    ButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, ControlState state = ControlState::Normal);
    std::string titleForState(ControlState state) const;
    std::string currentTitle() const { return titleForState(state()); }
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    // Without a colour of its own: the tint for system buttons, white for custom ones.
    Color titleColorForState(ControlState state) const;
    void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> imageForState(ControlState state) const;
    const Font& titleFont() const { return titleFont_; }
    void setTitleFont(const Font& font);

private:
    void drawGlyph(GraphicsContext& context) const;
    void drawContent(GraphicsContext& context) const;
    template <typename T>
    static std::optional<T> lookup(const std::map<ControlState, T>& table, ControlState state);

    ButtonType type_;
    Font titleFont_ = Font::systemFontOfSize(15);
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, Color> titleColors_;
    std::map<ControlState, std::shared_ptr<Image>> images_;
};

}  // namespace ui
