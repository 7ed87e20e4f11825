/*
 * Defines the launch-time globals, each zero or empty until the launch sequence sets it.
 */
#include "app/LaunchGlobals.h"

#include "app/model/batteryData.h"

long screenSizeClass = 0;
long adDisabledFlag = 0;
long temperatureUnit = 0;
std::string deviceMachineId;
std::string deviceModelName;
std::shared_ptr<batteryData> sharedBatteryData;

bool isTabletLayout() { return screenSizeClass == 4; }
