#pragma once

#include <string>

// A number as "%.*f" writes it in the C locale, whatever locale the process runs in: the texts
// that the server, the settings and the estimates keep must not change with the user's locale.
// A not-a-number is "nan" whatever its sign bit (this processor's 0/0 sets it, which the C
// library would print as "-nan"); infinities are "inf" and "-inf". decimals is 0 to 100.
std::string fixedNotation(double value, int decimals);
