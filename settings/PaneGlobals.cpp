/*
 * Defines the shared device and orientation globals and two tests on them; orientation starts at
 * 0, which is not portrait.
 */
#include "settings/PaneGlobals.h"

extern "C" {
std::string deviceString;
long orientation = 0;
}

bool deviceStringIsTablet() { return deviceString.find("iPad") != std::string::npos; }

bool isPortraitOrientation(long orientationNumber) { return orientationNumber == 1 || orientationNumber == 2; }
