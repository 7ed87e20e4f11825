/*
 * Implements a settings row: a name and a cell type, plus a property dictionary holding every
 * entry of its specifier-list entry. Lookups turn those entries into an identifier, a cell type
 * for a "cell" name, and a title for a choice value.
 */
#include "platform/prefs/Specifier.h"

#include <utility>

namespace prefs {

namespace {

struct CellName {
    const char* name;
    CellType type;
};

// cellTypeNamed searches this table in order. Custom has no name here because it comes from
// "cellClass".
const CellName cellNames[] = {
    {"PSGroupCell", CellType::Group},       {"PSSwitchCell", CellType::Switch},
    {"PSLinkListCell", CellType::LinkList}, {"PSListItemCell", CellType::ListItem},
    {"PSButtonCell", CellType::Button},     {"PSTitleValueCell", CellType::TitleValue},
    {"PSEditTextCell", CellType::EditText}, {"PSStaticTextCell", CellType::StaticText},
    {"PSLinkCell", CellType::Link},
};

}  // namespace

Specifier::Specifier(std::string name, CellType cellType) : name_(std::move(name)), cellType_(cellType) {}

std::optional<CellType> Specifier::cellTypeNamed(const std::string& cellName) {
    for (const CellName& entry : cellNames) {
        if (cellName == entry.name) return entry.type;
    }
    return std::nullopt;
}

std::string Specifier::identifier() const {
    // An empty string "id" is skipped like a missing one, so lookup falls through to "key" and
    // then to the name.
    for (const char* key : {"id", "key"}) {
        const foundation::Value value = propertyForKey(key);
        if (value.isString() && !value.stringValue().empty()) return value.stringValue();
    }
    return name_;
}

void Specifier::setIdentifier(const std::string& identifier) { setProperty(identifier, "id"); }

foundation::Value Specifier::propertyForKey(const std::string& key) const {
    const auto found = properties_.find(key);
    return found == properties_.end() ? foundation::Value() : found->second;
}

void Specifier::setProperty(foundation::Value value, const std::string& key) {
    if (value.isNull()) {
        properties_.erase(key);
        return;
    }
    properties_[key] = std::move(value);
}

std::string Specifier::titleKey(const foundation::Value& value) {
    // Other kinds, such as booleans, map to the empty key, so they all share one title entry.
    return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

std::string Specifier::titleForValue(const foundation::Value& value) const {
    const auto found = titles_.find(titleKey(value));
    if (found != titles_.end() && found->second.isString()) return found->second.stringValue();
    return titleKey(value);
}

}  // namespace prefs
