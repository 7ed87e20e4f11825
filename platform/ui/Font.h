#pragma once

#include <string>

namespace ui {

// A font by the name the product asks for ("Avenir-Heavy", "HelveticaNeue-Light") and a size in
// points. The drawing layer maps names to installed families; here a font is only its request.
class Font {
public:
    Font() = default;

    static Font fontWithName(const std::string& name, double pointSize) { return {name, pointSize}; }
    static Font systemFontOfSize(double pointSize) { return {systemFontName, pointSize}; }
    static Font boldSystemFontOfSize(double pointSize) { return {boldSystemFontName, pointSize}; }

    // The names that stand for the system's text font.
    static inline const std::string systemFontName = ".SFUIText";
    static inline const std::string boldSystemFontName = ".SFUIText-Semibold";

    const std::string& fontName() const { return name_; }
    double pointSize() const { return pointSize_; }
    bool isSystemFont() const { return name_ == systemFontName || name_ == boldSystemFontName; }
    Font fontWithSize(double pointSize) const { return {name_, pointSize}; }

    bool operator==(const Font&) const = default;

private:
    Font(std::string name, double pointSize) : name_(std::move(name)), pointSize_(pointSize) {}

    std::string name_ = systemFontName;
    double pointSize_ = 17;
};

}  // namespace ui
