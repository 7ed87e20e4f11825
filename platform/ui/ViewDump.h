#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"

namespace ui {

class View;
class Window;

// The view dump: what a window shows, as data for people and end-to-end tests. A view is a
// dictionary of its describe() entries plus "subviews" in stacking order (back to front); the
// window's dump adds the root controller's class name and the alerts, the open one first.
// Lengths are points, colours [red, green, blue, alpha] fractions, frames [x, y, width, height]
// in the superview's coordinates, transforms [a, b, c, d, tx, ty].
class ViewDump {
public:
    // {"rootViewController", "window", "alerts"}.
    static foundation::Value describeWindow(const Window& window);
    static foundation::Value describeTree(const View& view);
    // The AlertCenter's alerts: "title", "message", "buttons", "cancelButtonIndex", "tag".
    static foundation::Value describeAlerts();

    // JSON text, indented by two spaces; arrays of plain values stay on one line. Numbers that
    // are not finite are written as null, data as null, dates as seconds since 2001.
    static std::string toJson(const foundation::Value& value);
    // Writes describeWindow as JSON to an output file (FileManager::writeOutputFile: through a
    // link, into a pipe or device); false when it cannot be written.
    static bool write(const Window& window, const std::string& path);

    // Entry values shared by the describe() overrides.
    static foundation::Value rect(Rect rect);
    static foundation::Value color(Color color);
    static foundation::Value font(const Font& font);
    static foundation::Value transform(const AffineTransform& transform);
    static std::string alignmentName(TextAlignment alignment);
};

}  // namespace ui
