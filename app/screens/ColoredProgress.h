#pragma once

#include "platform/ui/ProgressView.h"

// The gauge bar: sets the value, makes the bar three times as thick and colours it from red at
// the minimum to green at 1. The minimum selects the colour scale by exact comparison with the
// single-precision 0.8 and 0.2 widened to double; any other minimum colours the bar red.
void setColoredProgress(ui::ProgressView& bar, float progress, double min);
