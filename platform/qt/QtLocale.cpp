// Locale facts come from Qt's CLDR data rather than the process's C locale, so every program
// sees the device profile's locale whatever the host is set to.
#include <QLocale>
#include <QString>

#include "platform/foundation/Locale.h"

namespace foundation {

namespace {

QLocale qtLocale(const std::string& name)
{
    return QLocale(QString::fromStdString(name));
}

}  // namespace

bool Locale::usesMetricSystem() const
{
    return qtLocale(name_).measurementSystem() == QLocale::MetricSystem;
}

std::string Locale::decimalSeparator() const
{
    return qtLocale(name_).decimalPoint().toStdString();
}

}  // namespace foundation
