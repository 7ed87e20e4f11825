/*
 * Turns a property dictionary into one line for test failures. It marks reals and quotes strings
 * so kinds stay visible.
 */
#include "tests/platform/iokit/DescribeProperties.h"

namespace {

std::string describeValue(const foundation::Value& value) {
    switch (value.type()) {
        case foundation::Value::Type::Integer:
            return std::to_string(value.longLongValue());
        case foundation::Value::Type::Real:
            return value.stringValue() + "r";
        case foundation::Value::Type::String:
            return '"' + value.stringValue() + '"';
        default:
            // Other kinds print as their enum number, so an unexpected kind is still visible.
            return "<kind " + std::to_string(static_cast<int>(value.type())) + ">";
    }
}

}  // namespace

std::string describeProperties(const foundation::Value::Dictionary& properties) {
    std::string text;
    // The separator goes only between entries; the order is the dictionary's own.
    for (const auto& [key, value] : properties) text += (text.empty() ? "" : " ") + key + '=' + describeValue(value);
    return text;
}
