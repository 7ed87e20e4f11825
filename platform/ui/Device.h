#pragma once

#include <string>

#include "platform/ui/InterfaceOrientation.h"

namespace ui {

// The platform's numbers. The device's sides are named from the device itself, the interface's
// from the screen's content, so the device turned to its landscape-left (3) shows the interface in
// landscape-right (also 3), and the other way round. Face up and face down have no interface
// orientation: the interface stays as it was.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// Posted on the default notification centre, with the device as sender, after the device
// orientation changed. No userInfo: observers read the device's present orientation.
inline const std::string DeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

// How the device is held for the interface to show the given orientation.
DeviceOrientation deviceOrientationFor(InterfaceOrientation orientation);

// The one device the process runs on. Only its physical orientation is modelled: the window turns
// it when it rotates, and input replay can lay it flat.
class Device {
public:
    static Device& currentDevice();
    // Back to the launch state: held as the current device profile's interface orientation shows.
    // Posts nothing. Application::reset() calls it.
    static void reset();

    DeviceOrientation orientation() const { return orientation_; }
    // Posts the change notification when the orientation changes.
    void setOrientation(DeviceOrientation orientation);

private:
    Device();

    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
};

}  // namespace ui
