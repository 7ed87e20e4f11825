/*
 * Checks that PropertyListNodes counts nodes the same way the PropertyList reader does. For each
 * sample value, fileCounting pads a dictionary to an exact node count. The test writes that
 * dictionary as XML and expects it to read back at PropertyList::maxNodes and to be refused as
 * overLimit one node above. A second test pins the counts for single entries and for nested
 * containers.
 */
#include "platform/foundation/PropertyListNodes.h"

#include <gtest/gtest.h>

#include <string>

using foundation::PropertyList;
using foundation::PropertyListNodes;
using foundation::Value;

namespace {

// One value to be padded and round-tripped; name labels any failure.
struct Case {
    const char* name;
    Value value;
};

// Every kind of value the writer writes, markup-like text and empty containers among them.
const Case cases[] = {
    {"boolean", Value(true)},
    {"integer", Value(-12)},
    {"large unsigned", Value(static_cast<unsigned long long>(1) << 63)},
    {"real", Value(-0.0)},
    {"text holding markup", Value("<dict><key>a</key><true/></dict> &amp; <!-- -->")},
    {"empty text", Value("")},
    {"data", Value(Value::Bytes{1, 2, 3})},
    {"date", Value(Value::Date{86400})},
    {"empty array", Value(Value::Array{})},
    {"empty dictionary", Value(Value::Dictionary{})},
    {"nested", Value(Value::Array{Value(Value::Dictionary{{"k", Value(Value::Array{Value(1), Value("x")})}}),
                                  Value(Value::Date{0})})},
};

// A dictionary holding value and an array padded so that the file counts exactly nodes.
Value::Dictionary fileCounting(const Value& value, std::uint64_t nodes) {
    Value::Dictionary entries{{"value", value}, {"padding", Value(Value::Array{})}};
    // The frame is the value and an empty padding array, with their keys; each false added to the
    // padding later adds one node, so nodes minus frame of them bring the total to exactly nodes.
    const std::uint64_t frame = PropertyListNodes::ofXmlFile(entries);
    // Padding can only add nodes, so the target must not lie below the frame.
    EXPECT_GE(nodes, frame);
    entries["padding"] = Value(Value::Array(nodes - frame, Value(false)));
    return entries;
}

}  // namespace

// The count is the reader's: a file written with exactly the limit reads back, one node more is
// declined for the limit.
TEST(PropertyListNodes, aWrittenFileReadsBackExactlyWhileItCountsNoMoreThanTheReadersLimit) {
    for (const Case& c : cases) {
        const Value::Dictionary full = fileCounting(c.value, PropertyList::maxNodes);
        EXPECT_EQ(PropertyListNodes::ofXmlFile(full), PropertyList::maxNodes) << c.name;
        const PropertyList::Reading atLimit = PropertyList::parseWithReason(PropertyList::toXml(Value(full)));
        EXPECT_EQ(atLimit.refusal, PropertyList::Refusal::none) << c.name;
        EXPECT_EQ(atLimit.value, Value(full)) << c.name;

        const Value::Dictionary over = fileCounting(c.value, PropertyList::maxNodes + 1);
        EXPECT_EQ(PropertyListNodes::ofXmlFile(Value(over)), PropertyList::maxNodes + 1) << c.name;
        EXPECT_EQ(PropertyList::parseWithReason(PropertyList::toXml(Value(over))).refusal,
                  PropertyList::Refusal::overLimit)
            << c.name;
    }
}

TEST(PropertyListNodes, anEntryCountsItsKeyAndEverythingInItsValue) {
    EXPECT_EQ(PropertyListNodes::ofEntry(Value(true)), 2u);
    EXPECT_EQ(PropertyListNodes::ofEntry(Value(Value::Date{})), 1 + PropertyList::dateWeight);
    const Value nested(Value::Dictionary{{"a", Value(Value::Array{Value(1), Value(2)})}, {"b", Value("x")}});
    // The top dictionary is 1, key a is 1 plus an array of 1 and its two items, and key b is 1
    // plus its text: seven in all.
    EXPECT_EQ(PropertyListNodes::of(nested), 1 + (1 + 3) + (1 + 1));
    // A dictionary counts the same whether it is passed bare or wrapped in a Value.
    EXPECT_EQ(PropertyListNodes::ofXmlFile(nested.dictionary()), PropertyListNodes::ofXmlFile(nested));
}
