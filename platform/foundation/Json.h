#pragma once

#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

class Json {
public:
    // Nothing for malformed text, or when the top level is no array or object (as on the phone
    // platform), or nesting deeper than 1024 levels. Numbers written without a fraction or
    // exponent that fit 64 bits become integers, every other number a real; null becomes a null
    // value; a repeated key keeps its last value.
    static std::optional<Value> parse(std::string_view text);
};

}  // namespace foundation
