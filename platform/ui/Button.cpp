/*
 * Draws and describes buttons. Info, detail-disclosure and contact-add types draw a circled glyph
 * in the tint colour, sized to the bounds; the other types draw their image and title for the
 * current state. Titles, title colours and images sit in per-state maps, looked up by the
 * control's state with Normal as the fallback, and each setter marks the view for redraw. describe
 * adds the type and tint to the view dump, and also the text, colour and font when a title shows.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ui {

namespace {

bool isGlyphButton(ButtonType type) {
    return type == ButtonType::InfoLight || type == ButtonType::InfoDark || type == ButtonType::DetailDisclosure ||
           type == ButtonType::ContactAdd;
}

const char* typeName(ButtonType type) {
    switch (type) {
        case ButtonType::System:
            return "system";
        case ButtonType::DetailDisclosure:
            return "detailDisclosure";
        case ButtonType::InfoLight:
            return "infoLight";
        case ButtonType::InfoDark:
            return "infoDark";
        case ButtonType::ContactAdd:
            return "contactAdd";
        case ButtonType::Custom:
            break;
    }
    // Custom, and any value no case names, is reported as custom.
    return "custom";
}

// Glyphs are drawn a little inside a 22-point square; a disabled button shows them faded.
constexpr double glyphDiameter = 20;
constexpr double glyphLine = 1;
constexpr double disabledAlpha = 0.35;

}  // namespace

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    // Glyph types get a 22-point square, so the 20-point glyph fits with one point to spare on
    // each side; other types start with an empty frame that the caller sets.
    return std::make_shared<Button>(type, isGlyphButton(type) ? Rect{0, 0, 22, 22} : Rect{});
}

Button::Button(ButtonType type, Rect frame) : Control(frame), type_(type) {}

template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& table, ControlState state) {
    // Exact state first, then Normal, then nothing: with a title set only for Normal, a disabled
    // button shows the Normal title.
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
    // Custom buttons default to white text; every other type, System included, defaults to the
    // tint.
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

void Button::drawGlyph(GraphicsContext& context) const {
    Rect b = bounds();
    // The circle shrinks to the smaller side of the bounds when that side is under 20 points, and
    // unit scales every offset and stroke with it. For example, a 10 by 30 button gives diameter
    // 10 and unit 0.5, so each plus arm spans 5 points.
    double diameter = std::min({glyphDiameter, b.width, b.height});
    Point c = b.center();
    Color tint = tintColor();
    context.strokeEllipse({c.x - diameter / 2, c.y - diameter / 2, diameter, diameter}, tint, glyphLine);
    double unit = diameter / glyphDiameter;
    // Info light, info dark and detail disclosure all draw the same letter i; only contact add
    // draws a plus.
    if (type_ == ButtonType::ContactAdd) {
        context.strokeLine({c.x - 5 * unit, c.y}, {c.x + 5 * unit, c.y}, tint, 1.5 * unit);
        context.strokeLine({c.x, c.y - 5 * unit}, {c.x, c.y + 5 * unit}, tint, 1.5 * unit);
        return;
    }
    // The letter i: a dot over a stem.
    double dot = 2.4 * unit;
    context.fillEllipse({c.x - dot / 2, c.y - 5.5 * unit - dot / 2, dot, dot}, tint);
    context.fillRect({c.x - 0.8 * unit, c.y - 2 * unit, 1.6 * unit, 7 * unit}, tint);
}

// The image at its own size (shrunk to fit), centred, under the centred title.
void Button::drawContent(GraphicsContext& context) const {
    Rect b = bounds();
    if (auto image = imageForState(state()); image && !image->isEmpty()) {
        Size size = image->size();
        // The scale is capped at 1, so an image is never enlarged: a 40 by 20 image in a 20 by 20
        // button scales by 0.5 to 20 by 10.
        double scale = std::min({1.0, b.width / size.width, b.height / size.height});
        Size shown{size.width * scale, size.height * scale};
        context.drawImage(*image, {b.midX() - shown.width / 2, b.midY() - shown.height / 2, shown.width, shown.height});
    }
    // The title is drawn over the full bounds after the image, so it lies on top of the image.
    context.drawText(currentTitle(), b, {titleFont_, titleColorForState(state()), TextAlignment::Center});
}

void Button::draw(GraphicsContext& context) const {
    // What the view itself paints comes before the alpha change, so it is not faded when the
    // button is disabled.
    View::draw(context);
    context.save();
    // Multiplying keeps an already translucent context translucent, and the save and restore
    // around it confine the fade to this button's own drawing.
    if (!isEnabled()) context.setAlpha(context.alpha() * disabledAlpha);
    if (isGlyphButton(type_))
        drawGlyph(context);
    else
        drawContent(context);
    context.restore();
}

void Button::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    entries["buttonType"] = typeName(type_);
    entries["tintColor"] = ViewDump::color(tintColor());
    // An untitled button, such as a glyph button without a title, gets no text, colour or font
    // entries.
    if (auto title = currentTitle(); !title.empty()) {
        entries["text"] = title;
        entries["textColor"] = ViewDump::color(titleColorForState(state()));
        entries["font"] = ViewDump::font(titleFont_);
    }
}

}  // namespace ui
