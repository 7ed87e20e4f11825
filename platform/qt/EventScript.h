#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Device.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/View.h"

namespace ui {

// One line of an events file, due at a time in seconds from launch.
struct ScriptEvent {
    enum class Kind { Swipe, Tap, Rotate, Device, AlertButton, Snapshot };

    double time = 0;
    Kind kind = Kind::Tap;
    SwipeDirection direction = SwipeDirection::Left;                    // Swipe
    Point point;                                                        // Tap, window coordinates in points
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;  // Rotate
    DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;  // Device
    long buttonIndex = 0;                                               // AlertButton
    std::string name;                                                   // Snapshot: the PNG's name, without ".png"
    int line = 0;                                                       // where it stood in the file, from 1
};

// Input to replay, one event a line:
//   at T swipe left|right|up|down
//   at T tap X Y
//   at T rotate portrait|landscape
//   at T device portrait|portrait-upside-down|landscape-left|landscape-right|face-up|face-down
//   at T alert-button N
//   at T snapshot NAME
// T is seconds (a number, 0 or more), X and Y points, N a button index (0 or more), NAME letters,
// digits, '-', '_' and '.' not starting with '.'. Text after '#' and blank lines are ignored.
// "rotate" turns the device and the interface with it; "device" only turns the device (its sides
// as the device names them), so the interface does not follow, face up or down in particular.
// Events come out in time order; those at the same time keep the file's order.
class EventScript {
public:
    struct Parsed {
        std::vector<ScriptEvent> events;
        // One text per bad line, "line N: what is wrong"; events are empty when there are any.
        std::vector<std::string> errors;
    };

    static Parsed parse(std::string_view text);
    // A file that cannot be read gives one error naming it.
    static Parsed load(const std::string& path);
};

}  // namespace ui
