#include "platform/qt/QtFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QPaintDevice>

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

namespace ui {

namespace {

const char* latoFolder = "/usr/share/fonts/truetype/lato";
const QString latoFamily = QStringLiteral("Lato");

const std::map<std::string, int, std::less<>>& namedWeights() {
    static const std::map<std::string, int, std::less<>> weights = {
        {"Avenir-Heavy", 800},       {"Avenir-Medium", 500},          {"Avenir-Black", 900},
        {"Avenir-Book", 400},        {"Avenir-Roman", 400},           {"HelveticaNeue-UltraLight", 100},
        {"HelveticaNeue-Thin", 200}, {"HelveticaNeue-Light", 300},    {"HelveticaNeue", 400},
        {Font::systemFontName, 400}, {Font::boldSystemFontName, 700},
    };
    return weights;
}

const std::map<std::string, int, std::less<>>& suffixWeights() {
    static const std::map<std::string, int, std::less<>> weights = {
        {"UltraLight", 100}, {"Hairline", 100}, {"Thin", 200},      {"Light", 300},    {"Book", 400},
        {"Roman", 400},      {"Regular", 400},  {"Medium", 500},    {"Semibold", 600}, {"DemiBold", 600},
        {"Bold", 700},       {"Heavy", 800},    {"ExtraBold", 800}, {"Black", 900},
    };
    return weights;
}

void loadLato() {
    QDir folder(QString::fromUtf8(latoFolder));
    for (const QString& file : folder.entryList({QStringLiteral("Lato-*.ttf")}, QDir::Files)) {
        if (!file.contains(QStringLiteral("Italic"))) QFontDatabase::addApplicationFont(folder.filePath(file));
    }
}

}  // namespace

bool QtFonts::hasLato() {
    static std::once_flag loaded;
    static bool present = false;
    std::call_once(loaded, [] {
        // Where the system has Lato installed (fonts-lato), fontconfig already knows it: adding
        // the files again would parse them all at launch and keep them in memory.
        if (!QFontDatabase::families().contains(latoFamily)) loadLato();
        present = QFontDatabase::families().contains(latoFamily);
    });
    return present;
}

int QtFonts::weightForName(const std::string& name) {
    const auto& named = namedWeights();
    if (auto it = named.find(name); it != named.end()) return it->second;
    auto dash = name.rfind('-');
    if (dash == std::string::npos) return 400;
    const auto& suffixes = suffixWeights();
    auto it = suffixes.find(std::string_view(name).substr(dash + 1));
    return it == suffixes.end() ? 400 : it->second;
}

QFont QtFonts::font(const Font& font, const QPaintDevice& device) {
    QFont result;
    if (hasLato()) {
        result.setFamily(latoFamily);
    } else {
        result.setFamily(QStringLiteral("sans-serif"));
        result.setStyleHint(QFont::SansSerif);
    }
    result.setWeight(static_cast<QFont::Weight>(weightForName(font.fontName())));
    // Qt sizes fonts in its points of 1/72 inch at the device's resolution; ours are the
    // device's logical units.
    double dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    // Sizes out of reason (zero, negative, huge) are held to what a screen can show.
    double size = std::clamp(font.pointSize(), 1.0, 1000.0);
    result.setPointSizeF(size * 72.0 / dpi);
    return result;
}

}  // namespace ui
