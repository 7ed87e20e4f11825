#pragma once

// Implemented in platform/qt/QtJson.cpp, on QJsonDocument.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

// Limits, so that a parse takes memory and time in proportion to the text, whatever it holds:
// text over maxTextSize bytes, more than maxValues values and keys (counted by the brackets,
// braces, commas and colons that introduce them), or arrays and objects nested more than maxDepth
// levels give nothing. Numbers and strings that fit the HTTP client's 1 MiB answer cap fit the
// first two.
class Json {
public:
    static constexpr std::size_t maxTextSize = 4 * 1024 * 1024;
    static constexpr std::size_t maxValues = std::size_t(1) << 19;
    static constexpr int maxDepth = 1024;  // Qt's own bound

    // Nothing for malformed text, or when the top level is no array or object (as on the phone
    // platform), or beyond the limits. Numbers written without a fraction or exponent that fit 64
    // bits become integers, every other number a real; null becomes a null value; a repeated key
    // keeps its last value.
    static std::optional<Value> parse(std::string_view text);
};

}  // namespace foundation
