#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Property lists spelled byte by byte, for files that no writer would make: hostile nesting and
// sharing, odd values, broken tables.
namespace propertyListBytes {

inline std::string xmlList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

inline std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

inline std::string bigEndian(std::uint64_t value, int width) {
    std::string bytes;
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(char(value >> shift & 0xFF));
    return bytes;
}

// A binary list made of raw objects, with 4-byte offsets and references.
inline std::string binaryList(const std::vector<std::string>& objects, std::uint64_t top = 0) {
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    const std::uint64_t table = bytes.size();
    for (std::uint64_t offset : offsets) bytes += bigEndian(offset, 4);
    bytes += std::string(6, '\0') + char(4) + char(4);
    return bytes + bigEndian(objects.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
}

// A marker with its count, in the low nibble or, from 15 on, in the integer object after it.
inline std::string marker(unsigned type, std::size_t count) {
    if (count < 15) return std::string(1, char(type << 4 | count));
    return std::string(1, char(type << 4 | 0xF)) + char(0x13) + bigEndian(count, 8);
}

inline std::string binaryArray(const std::vector<std::uint32_t>& references) {
    std::string object = marker(0xA, references.size());
    for (std::uint32_t reference : references) object += bigEndian(reference, 4);
    return object;
}

// Keys and values by reference, keys first.
inline std::string binaryDictionary(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries) {
    std::string object = marker(0xD, entries.size());
    for (const auto& entry : entries) object += bigEndian(entry.first, 4);
    for (const auto& entry : entries) object += bigEndian(entry.second, 4);
    return object;
}

inline std::string binaryString(const std::string& text) { return marker(0x5, text.size()) + text; }
inline std::string binaryData(std::size_t size) { return marker(0x4, size) + std::string(size, 'x'); }
inline std::string binaryDate(double seconds) {
    return char(0x33) + bigEndian(std::bit_cast<std::uint64_t>(seconds), 8);
}
inline const std::string binaryTrue(1, char(0x09));
inline const std::string binaryOne("\x10\x01", 2);

// Objects first to first + levels - 1, each an array holding the next one twice: a few bytes
// each that would expand to 2^levels nodes.
inline std::vector<std::string> doublingArrays(std::uint32_t levels, std::uint32_t first = 0) {
    std::vector<std::string> objects;
    for (std::uint32_t i = first; i + 1 < first + levels; ++i) objects.push_back(binaryArray({i + 1, i + 1}));
    objects.push_back(binaryArray({}));
    return objects;
}

}  // namespace propertyListBytes
