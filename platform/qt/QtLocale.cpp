// Locale facts come from Qt's CLDR data rather than the process's C locale, so every program
// sees the device profile's locale whatever the host is set to.
#include <QLocale>
#include <QString>

#include "platform/foundation/Locale.h"

namespace foundation {

namespace {

// Building a QLocale looks the name up in Qt's tables; the battery model formats with the same
// locale every refresh, so the last one is kept.
const QLocale& qtLocale(const std::string& name) {
    thread_local std::string cachedName;
    thread_local QLocale cached(QLocale::c());
    if (name != cachedName) {
        cached = QLocale(QString::fromStdString(name));
        cachedName = name;
    }
    return cached;
}

}  // namespace

// Only the US customary system counts as not metric: like the phone platform, British and other
// locales that keep a few imperial units still measure temperature in Celsius.
bool Locale::usesMetricSystem() const { return qtLocale(name_).measurementSystem() != QLocale::ImperialUSSystem; }

std::string Locale::decimalSeparator() const { return qtLocale(name_).decimalPoint().toStdString(); }

}  // namespace foundation
