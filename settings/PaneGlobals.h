#pragma once

#include <string>

// The pane's version, shown by its version row and written into the support mail.
inline const std::string paneVersion = "1.7.5";

// Globals of the pane bundle, exported under these names. Every new list controller sets both;
// a tablet's controller sets orientation again when it rotates. The header cell reads both, the
// support mail reads deviceString.

// C linkage keeps the exported symbols' names plain.
extern "C" {
// The machine identifier ("hw.machine"); empty when the kernel query fails.
extern std::string deviceString;
// The list controller's interface orientation as the platform numbers it; 1 and 2 are portrait.
extern long orientation;
}

// A device whose identifier contains "iPad" (case-sensitive, anywhere) counts as a tablet.
bool deviceStringIsTablet();
// The given interface orientation number is one of the two portrait ones.
bool isPortraitOrientation(long orientationNumber);
