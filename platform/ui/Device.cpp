/*
 * Keeps the single device object and its physical orientation. The object is created lazily from
 * the device profile's orientation. Changing the orientation posts the change notification with
 * the device as sender, while reset reassigns the launch state in place and posts nothing.
 */
#include "platform/ui/Device.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"

namespace ui {

namespace {

Device* instance = nullptr;

}  // namespace

DeviceOrientation deviceOrientationFor(InterfaceOrientation orientation) {
    switch (orientation) {
        case InterfaceOrientation::Portrait:
            return DeviceOrientation::Portrait;
        case InterfaceOrientation::PortraitUpsideDown:
            return DeviceOrientation::PortraitUpsideDown;
        case InterfaceOrientation::LandscapeRight:
            // The landscape sides swap: the interface in landscape-right means the device is held
            // landscape-left.
            return DeviceOrientation::LandscapeLeft;
        case InterfaceOrientation::LandscapeLeft:
            return DeviceOrientation::LandscapeRight;
        case InterfaceOrientation::Unknown:
            break;
    }
    return DeviceOrientation::Unknown;
}

Device::Device()
    : orientation_(deviceOrientationFor(interfaceOrientationFrom(foundation::DeviceProfile::current().orientation))) {}

Device& Device::currentDevice() {
    // Allocated once, on first use, and not freed by this code, so the returned reference stays
    // valid for the rest of the run.
    if (!instance) instance = new Device();
    return *instance;
}

void Device::reset() {
    // The object stays where it is (observers compare senders with its address).
    currentDevice() = Device();
}

void Device::setOrientation(DeviceOrientation orientation) {
    // Setting the same orientation again posts nothing.
    if (orientation == orientation_) return;
    orientation_ = orientation;
    foundation::NotificationCenter::defaultCenter().postNotification(DeviceOrientationDidChangeNotification, this);
}

}  // namespace ui
