#include "platform/foundation/PropertyListScan.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace foundation {

namespace {

constexpr auto npos = std::string_view::npos;

// --- XML -----------------------------------------------------------------------------------
// The scan follows libplist's reading of markup, which is not XML's: an instruction ends at the
// first "?>" counted from the "?" of "<?" (so "<?>" is whole), a DOCTYPE at the first ">" or,
// once a "[" opens its internal part, at the first "]>"; both skip double-quoted text on the way,
// as tags do when looking for their ">". Comments end at the first "-->" after "<!--" and
// character data at the first "]]>" after "<![CDATA[", quotes or not. Any other markup starting
// with "<!" the parser refuses.

bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>'; }

bool isElementName(std::string_view text, std::size_t nameStart, std::string_view name) {
    const std::size_t end = nameStart + name.size();
    return text.compare(nameStart, name.size(), name) == 0 && (end >= text.size() || isNameEnd(text[end]));
}

bool isContainerName(std::string_view text, std::size_t nameStart) {
    return isElementName(text, nameStart, "array") || isElementName(text, nameStart, "dict");
}

// Where the first of the needles starts at or after from, outside double-quoted text; npos when
// none does or a quote is left open.
std::size_t findUnquoted(std::string_view text, std::size_t from, std::initializer_list<std::string_view> needles) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            if ((i = text.find('"', i + 1)) == npos) return npos;
            continue;
        }
        for (std::string_view needle : needles)
            if (text.substr(i).starts_with(needle)) return i;
    }
    return npos;
}

// The position of the ">" closing the tag that starts at start.
std::size_t tagEnd(std::string_view text, std::size_t start) { return findUnquoted(text, start, {">"}); }

// One past the end of the DOCTYPE whose name and identifiers start at start.
std::size_t doctypeEnd(std::string_view text, std::size_t start) {
    const std::size_t stop = findUnquoted(text, start, {"[", ">"});
    if (stop == npos || text[stop] == '>') return stop == npos ? npos : stop + 1;
    const std::size_t end = findUnquoted(text, stop, {"]>"});
    return end == npos ? npos : end + 2;
}

// Where the markup starting at start ends (one past it); npos when it does not, or when the
// parser refuses it.
std::size_t skippedMarkupEnd(std::string_view text, std::size_t start) {
    const std::string_view rest = text.substr(start);
    auto endOf = [&](std::string_view open, std::string_view close) {
        const std::size_t end = text.find(close, start + open.size());
        return end == npos ? npos : end + close.size();
    };
    if (rest.starts_with("<!--")) return endOf("<!--", "-->");
    if (rest.starts_with("<![CDATA[")) return endOf("<![CDATA[", "]]>");
    if (rest.starts_with("<!DOCTYPE")) return doctypeEnd(text, start + 9);
    if (!rest.starts_with("<?")) return npos;
    const std::size_t end = findUnquoted(text, start + 1, {"?>"});
    return end == npos ? npos : end + 2;
}

using Refusal = PropertyList::Refusal;

// Counts what the parser will make of the markup, following its reading of it tag by tag: a
// closing tag counted here but skipped by the parser would hide a level it builds, as would an
// opening tag it reads inside what is skipped here. Where the two readings differ in what follows
// markup the parser fails at (a quote in a tag's name, an element inside a value's text), the
// parser builds nothing more, and the scan at most refuses what the parser would.
class XmlWalk {
public:
    explicit XmlWalk(std::string_view text) : text_(text) {}

    Refusal run() {
        for (std::size_t i = text_.find('<'); i != npos; i = text_.find('<', i)) {
            const bool skipped = i + 1 < text_.size() && (text_[i + 1] == '!' || text_[i + 1] == '?');
            if (!(skipped ? skipMarkup(i) : visitTag(i))) return refusal_;
        }
        return addText(text_.size()) ? Refusal::none : refusal_;
    }

private:
    bool refuse(Refusal refusal) {
        refusal_ = refusal;
        return false;
    }

    bool count(std::uint64_t nodes) {
        nodes_ += nodes;
        return nodes_ <= PropertyList::maxNodes || refuse(Refusal::overLimit);
    }

    // Comments, character data, processing instructions and DOCTYPEs.
    bool skipMarkup(std::size_t& i) {
        if ((i = skippedMarkupEnd(text_, i)) == npos) return refuse(Refusal::notAPropertyList);
        return count(1);
    }

    bool visitTag(std::size_t& i) {
        if (!addText(i)) return false;
        const bool closing = i + 1 < text_.size() && text_[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        const bool container = isContainerName(text_, nameStart);
        const std::size_t end = tagEnd(text_, i);
        if (end == npos) return refuse(Refusal::notAPropertyList);
        i = textStart_ = end + 1;
        if (closing) return !container || --depth_ >= 0 || refuse(Refusal::notAPropertyList);
        if (!count(isElementName(text_, nameStart, "date") ? PropertyList::dateWeight : 1)) return false;
        const bool topLevel = isTopLevelValue(nameStart);
        return !container || openContainer(text_[end - 1] == '/' && !topLevel);
    }

    // Whether the tag is the first value's. The parser adds whatever follows an empty top-level
    // container into it, so that one stays open.
    bool isTopLevelValue(std::size_t nameStart) {
        if (topLevelSeen_ || isElementName(text_, nameStart, "plist")) return false;
        return topLevelSeen_ = true;
    }

    // A container written as one tag ("<array/>") is a level of its own that closes at once.
    bool openContainer(bool closesAtOnce) {
        if (depth_ + 1 > PropertyList::maxDepth) return refuse(Refusal::overLimit);
        if (!closesAtOnce) ++depth_;
        return true;
    }

    // The text between the last tag and end, skipped markup included: the parser shifts the rest
    // of a text once for every character reference in it.
    bool addText(std::size_t end) {
        const std::string_view text = text_.substr(textStart_, end - textStart_);
        escapeWork_ += std::uint64_t(std::count(text.begin(), text.end(), '&')) * text.size();
        return escapeWork_ <= PropertyList::maxEscapeWork || refuse(Refusal::overLimit);
    }

    std::string_view text_;
    std::size_t textStart_ = 0;
    int depth_ = 0;
    bool topLevelSeen_ = false;
    std::uint64_t nodes_ = 0;
    std::uint64_t escapeWork_ = 0;
    Refusal refusal_ = Refusal::none;
};

// --- Binary ----------------------------------------------------------------------------------

std::uint64_t bigEndian(std::string_view bytes, std::size_t offset, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < width; ++k) value = value << 8 | std::uint8_t(bytes[offset + k]);
    return value;
}

struct BinaryLayout {
    std::string_view bytes;
    std::size_t offsetSize = 0;
    std::size_t refSize = 0;
    std::uint64_t objectCount = 0;
    std::uint64_t topObject = 0;
    std::size_t offsetTable = 0;  // also the end of the object area
};

std::optional<BinaryLayout> readTrailer(std::string_view bytes) {
    constexpr std::size_t headerSize = 8, trailerSize = 32;
    if (bytes.size() < headerSize + trailerSize + 1 || !bytes.starts_with("bplist00")) return {};
    const std::size_t trailer = bytes.size() - trailerSize;
    BinaryLayout layout{bytes,
                        std::uint8_t(bytes[trailer + 6]),
                        std::uint8_t(bytes[trailer + 7]),
                        bigEndian(bytes, trailer + 8, 8),
                        bigEndian(bytes, trailer + 16, 8),
                        0};
    const std::uint64_t tableStart = bigEndian(bytes, trailer + 24, 8);
    if (layout.offsetSize < 1 || layout.offsetSize > 8 || layout.refSize < 1 || layout.refSize > 8 ||
        layout.objectCount == 0 || layout.topObject >= layout.objectCount || tableStart <= headerSize ||
        tableStart > trailer || layout.objectCount > (trailer - tableStart) / layout.offsetSize)
        return {};
    layout.offsetTable = std::size_t(tableStart);
    return layout;
}

enum class ObjectKind { Leaf, Container, Broken };

// A container's references, or the bytes a leaf's string or data takes once read.
struct ObjectRefs {
    std::size_t start = 0;
    std::uint64_t count = 0;  // a dictionary's keys and values both count, keys first
    bool dictionary = false;
    std::uint64_t leafBytes = 0;
    std::uint32_t leafNodes = 1;
};

// Where an object starts and its marker byte; nothing when outside the object area.
std::optional<std::size_t> objectStart(const BinaryLayout& layout, std::uint64_t index) {
    const std::uint64_t offset =
        bigEndian(layout.bytes, layout.offsetTable + std::size_t(index) * layout.offsetSize, layout.offsetSize);
    if (offset < 8 || offset >= layout.offsetTable) return {};
    return std::size_t(offset);
}

// The count in a marker's low nibble, or in the integer object after it when the nibble is 0xF.
// position moves past the marker and any such integer.
std::optional<std::uint64_t> readCount(const BinaryLayout& layout, std::size_t& position) {
    const std::string_view bytes = layout.bytes;
    const std::uint64_t count = std::uint8_t(bytes[position++]) & 0xF;
    if (count != 0xF) return count;
    if (position >= layout.offsetTable || (std::uint8_t(bytes[position]) >> 4) != 1) return {};
    const std::size_t width = std::size_t(1) << (bytes[position] & 0xF);
    if (width > 8 || position + 1 + width > layout.offsetTable) return {};
    const std::uint64_t extended = bigEndian(bytes, position + 1, width);
    position += 1 + width;
    return extended;
}

// Bytes per counted unit in the file, and once read: UTF-16 text becomes up to three bytes of
// UTF-8 a unit. Zero for objects that hold no string or data.
std::pair<std::size_t, std::size_t> unitSizes(unsigned type) {
    switch (type) {
        case 0x4:
        case 0x5:
            return {1, 1};
        case 0x6:
            return {2, 3};
        default:
            return {0, 0};
    }
}

ObjectKind readObject(const BinaryLayout& layout, std::uint64_t index, ObjectRefs& refs) {
    std::optional<std::size_t> position = objectStart(layout, index);
    if (!position) return ObjectKind::Broken;
    const unsigned type = std::uint8_t(layout.bytes[*position]) >> 4;
    const bool container = type == 0xA || type == 0xC || type == 0xD;
    const auto [stored, read] = unitSizes(type);
    if (type == 0x3) refs.leafNodes = PropertyList::dateWeight;
    if (!container && stored == 0) return ObjectKind::Leaf;
    const std::optional<std::uint64_t> count = readCount(layout, *position);
    if (!count) return ObjectKind::Broken;
    const std::size_t unit = container ? layout.refSize : stored;
    const std::uint64_t room = (layout.offsetTable - *position) / unit;
    if (*count > room || (type == 0xD && *count * 2 > room)) return ObjectKind::Broken;
    if (!container) {
        refs = {*position, 0, false, *count * read, 1};
        return ObjectKind::Leaf;
    }
    refs = {*position, type == 0xD ? *count * 2 : *count, type == 0xD, 0, 1};
    return ObjectKind::Container;
}

// A dictionary key must be a string without NUL characters: the parser aborts the process on a
// key with an embedded NUL.
bool isUsableKey(const BinaryLayout& layout, std::uint64_t index) {
    std::optional<std::size_t> position = objectStart(layout, index);
    if (!position) return false;
    const unsigned type = std::uint8_t(layout.bytes[*position]) >> 4;
    if (type != 0x5 && type != 0x6) return false;
    const std::optional<std::uint64_t> count = readCount(layout, *position);
    const std::size_t unit = type == 0x6 ? 2 : 1;
    if (!count || *count > (layout.offsetTable - *position) / unit) return false;
    const std::string_view text = layout.bytes.substr(*position, std::size_t(*count) * unit);
    for (std::size_t i = 0; i < text.size(); i += unit)
        if (text[i] == '\0' && (unit == 1 || text[i + 1] == '\0')) return false;
    return true;
}

// Per object, once its subtree is walked: container levels below and including it, and nodes and
// bytes once expanded. onPath marks a container whose subtree is being walked.
struct Subtree {
    std::uint64_t bytes = 0;
    std::uint32_t nodes = 0;  // 0: not seen yet
    std::uint16_t height = 0;
    bool onPath = false;
};

struct Frame {
    std::uint64_t object;
    ObjectRefs refs;
    std::uint64_t next = 0;
    std::uint32_t childHeight = 0;
    std::uint64_t nodes = 1;
    std::uint64_t bytes = 0;
};

// A depth-first walk over the object graph with an explicit path, visiting each object once and
// adding up what every reference to it would expand to.
class BinaryWalk {
public:
    explicit BinaryWalk(const BinaryLayout& layout)
        : layout_(layout),
          walked_(std::size_t(layout.objectCount)),
          nodeBudget_(PropertyList::expandedNodeBudget(layout.bytes.size())),
          byteBudget_(PropertyList::expandedByteBudget(layout.bytes.size())) {}

    Refusal run() {
        ObjectRefs refs;
        switch (readObject(layout_, layout_.topObject, refs)) {
            case ObjectKind::Broken:
                return Refusal::notAPropertyList;
            case ObjectKind::Leaf:
                return refs.leafBytes > byteBudget_ ? Refusal::overLimit : Refusal::none;
            case ObjectKind::Container:
                break;
        }
        walked_[layout_.topObject].onPath = true;
        path_.push_back({layout_.topObject, refs});
        while (!path_.empty()) {
            const Frame& frame = path_.back();
            if (!(frame.next == frame.refs.count ? finishFrame() : visitNextChild())) return refusal_;
        }
        return Refusal::none;
    }

private:
    bool refuse(Refusal refusal) {
        refusal_ = refusal;
        return false;
    }

    // Accounts a child already walked; false when the limits are broken.
    bool addChild(Frame& parent, const Subtree& child) {
        if (child.onPath) return refuse(Refusal::notAPropertyList);
        if (path_.size() + child.height > std::size_t(PropertyList::maxDepth)) return refuse(Refusal::overLimit);
        parent.childHeight = std::max<std::uint32_t>(parent.childHeight, child.height);
        parent.nodes += child.nodes;
        parent.bytes += child.bytes;
        if (parent.nodes > nodeBudget_ || parent.bytes > byteBudget_) return refuse(Refusal::overLimit);
        return true;
    }

    bool finishFrame() {
        const Frame& frame = path_.back();
        Subtree& done = walked_[frame.object];
        done = {frame.bytes, std::uint32_t(frame.nodes), std::uint16_t(frame.childHeight + 1), false};
        path_.pop_back();
        return path_.empty() || addChild(path_.back(), done);
    }

    bool visitNextChild() {
        Frame& frame = path_.back();
        const std::uint64_t index = frame.next++;
        const std::uint64_t child =
            bigEndian(layout_.bytes, frame.refs.start + std::size_t(index) * layout_.refSize, layout_.refSize);
        if (child >= layout_.objectCount) return refuse(Refusal::notAPropertyList);
        if (frame.refs.dictionary && index < frame.refs.count / 2 && !isUsableKey(layout_, child))
            return refuse(Refusal::notAPropertyList);
        Subtree& seen = walked_[child];
        if (seen.nodes != 0 || seen.onPath) return addChild(frame, seen);
        ObjectRefs refs;
        switch (readObject(layout_, child, refs)) {
            case ObjectKind::Broken:
                return refuse(Refusal::notAPropertyList);
            case ObjectKind::Leaf:
                seen = {refs.leafBytes, refs.leafNodes, 0, false};
                return addChild(frame, seen);
            case ObjectKind::Container:
                break;
        }
        if (path_.size() >= std::size_t(PropertyList::maxDepth)) return refuse(Refusal::overLimit);
        seen.onPath = true;
        path_.push_back({child, refs});
        return true;
    }

    const BinaryLayout& layout_;
    std::vector<Subtree> walked_;
    std::vector<Frame> path_;
    const std::uint64_t nodeBudget_;
    const std::uint64_t byteBudget_;
    Refusal refusal_ = Refusal::none;
};

}  // namespace

PropertyList::Refusal PropertyListScan::checkXml(std::string_view text) { return XmlWalk(text).run(); }

PropertyList::Refusal PropertyListScan::checkBinary(std::string_view bytes) {
    const std::optional<BinaryLayout> layout = readTrailer(bytes);
    if (!layout) return Refusal::notAPropertyList;
    if (layout->objectCount > PropertyList::maxNodes) return Refusal::overLimit;
    return BinaryWalk(*layout).run();
}

}  // namespace foundation
