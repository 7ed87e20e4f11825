#include "platform/ui/Button.h"

namespace ui {

namespace {

bool isGlyphButton(ButtonType type) {
    return type == ButtonType::InfoLight || type == ButtonType::InfoDark || type == ButtonType::DetailDisclosure ||
           type == ButtonType::ContactAdd;
}

}  // namespace

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(type, isGlyphButton(type) ? Rect{0, 0, 22, 22} : Rect{});
}

Button::Button(ButtonType type, Rect frame) : Control(frame), type_(type) {}

template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& table, ControlState state) {
    auto it = table.find(state);
    if (it == table.end()) it = table.find(ControlState::Normal);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

void Button::setTitle(const std::string& title, ControlState state) {
    titles_[state] = title;
    setNeedsDisplay();
}

std::string Button::titleForState(ControlState state) const { return lookup(titles_, state).value_or(""); }

void Button::setTitleColor(Color color, ControlState state) {
    titleColors_[state] = color;
    setNeedsDisplay();
}

Color Button::titleColorForState(ControlState state) const {
    if (auto color = lookup(titleColors_, state)) return *color;
    return type_ == ButtonType::Custom ? Color::whiteColor() : tintColor();
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    images_[state] = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
    return lookup(images_, state).value_or(nullptr);
}

void Button::setTitleFont(const Font& font) {
    titleFont_ = font;
    setNeedsDisplay();
}

}  // namespace ui
