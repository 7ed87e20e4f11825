/*
 * Switches the whole process to a locale whose decimal point is a comma, compiling it with
 * localedef when it cannot be loaded. The destructor restores the saved locale and LOCPATH.
 */
#include "tests/support/CommaDecimalLocale.h"

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* localeName = "de_DE.UTF-8";

bool useCommaLocale() {
    // setlocale gives null when the locale cannot be loaded, and the decimal point check also
    // turns away a locale that loads but still uses a period.
    return std::setlocale(LC_ALL, localeName) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

}  // namespace

// Copied at once, since a later setlocale call may overwrite the string it returns.
CommaDecimalLocale::CommaDecimalLocale() : savedLocale_(std::setlocale(LC_ALL, nullptr)) {
    if (const char* path = std::getenv("LOCPATH")) savedLocalePath_ = path;
    // The installed locale is tried first; localedef runs only when that fails.
    active_ = useCommaLocale() || (compile() && useCommaLocale());
    if (!active_) std::setlocale(LC_ALL, savedLocale_.c_str());
}

CommaDecimalLocale::~CommaDecimalLocale() {
    std::setlocale(LC_ALL, savedLocale_.c_str());
    if (savedLocalePath_)
        ::setenv("LOCPATH", savedLocalePath_->c_str(), 1);
    else
        ::unsetenv("LOCPATH");
}

// The C library reads LOCPATH whenever it loads a locale, so the compiled one is found at once.
bool CommaDecimalLocale::compile() const {
    const std::string command = "localedef -i de_DE -f UTF-8 '" + compiled_.pathOf(localeName) + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && ::setenv("LOCPATH", compiled_.path().c_str(), 1) == 0;
}
