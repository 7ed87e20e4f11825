#pragma once

#include <functional>

namespace foundation {

// Wall-clock time, with fractions. Tests and headless runs inject a source (usually tied to a
// ManualRunLoop) so that time moves only when they say. Callable from any thread.
class Clock {
public:
    static constexpr double secondsFrom1970To2001 = 978307200.0;

    static double secondsSince1970();
    static double secondsSince2001();

    // The source gives seconds since 1970; it may be called from any thread.
    static void setSource(std::function<double()> secondsSince1970);
    static void resetSource();
};

}  // namespace foundation
