#pragma once

#include <memory>
#include <string>

class batteryData;

// Process-wide settings fixed once by the launch sequence, before any screen exists, and only read
// afterwards (all on the main thread, so nothing is locked). The model, the screens and the launch
// sequence all read them, so they belong to none of those folders.

// 0 to 4 from the window's frame at launch; 4 is the tablet layout.
extern long screenSizeClass;
// The one test for the tablet layout; every other size class is laid out as a phone.
bool isTabletLayout();
// Nonzero: no advertising banner anywhere.
extern long adDisabledFlag;
// 1 is Celsius; every other value is Fahrenheit. Never 0 once the settings are read.
extern long temperatureUnit;
// The raw machine identifier, such as "iPhone7,2": the key of the rated-hours table.
extern std::string deviceMachineId;
// The model name shown to the user, or the raw identifier when the model is unknown.
extern std::string deviceModelName;
// The one battery model of the run.
extern std::shared_ptr<batteryData> sharedBatteryData;
