#pragma once

// Implemented in platform/foundation/Locale.cpp (formatting) and platform/qt/QtLocale.cpp
// (usesMetricSystem, decimalSeparator: from Qt's locale data).

#include <string>

namespace foundation {

// A user locale such as "en_US" or "de_DE". Unknown names behave as the neutral C locale.
class Locale {
public:
    explicit Locale(std::string name);
    // The device profile's locale.
    static Locale current();

    const std::string& name() const { return name_; }
    bool usesMetricSystem() const;
    std::string decimalSeparator() const;
    // printf-style formatting of one number ("%.1f mAh") whose decimal point becomes the locale's
    // separator; no digit grouping. The first conversion takes value (integer conversions take its
    // integer part); "%%" gives "%"; any other conversion is copied as text.
    std::string format(const char* printfFormat, double value) const;

private:
    std::string name_;
};

}  // namespace foundation
