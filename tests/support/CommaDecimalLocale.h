#pragma once

#include <optional>
#include <string>

#include "tests/support/TemporaryFolder.h"

// Puts the whole process under German conventions, whose decimal separator is a comma, as a Qt
// program does under LANG=de_DE.UTF-8, and back when the object goes. Where that locale is not
// installed, it is compiled from the system's locale sources with localedef into a temporary
// folder, which LOCPATH names meanwhile.
class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // False when no such locale could be had; the process locale is then as it was.
    bool active() const { return active_; }

private:
    bool compile() const;

    std::string savedLocale_;
    std::optional<std::string> savedLocalePath_;
    TemporaryFolder compiled_;
    bool active_ = false;
};
