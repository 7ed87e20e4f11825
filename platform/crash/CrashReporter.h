#pragma once

namespace crash {

// The crash reporter. Starting it only records that it was started: reports go nowhere here.
class CrashReporter {
public:
    static void start();
    static int startCount();
};

}  // namespace crash
