/*
 * Converts a parsed specifier-list plist into shared Specifier objects, one per dictionary in
 * "items", in order. fromEntry first copies all entries as properties. It then derives the name,
 * cell type, choice values and titles, custom cell class, selectors and target from those entries.
 */
#include "platform/prefs/SpecifierList.h"

#include "platform/prefs/ListController.h"

namespace prefs {

namespace {

using foundation::Value;

std::string stringEntry(const Value& entry, const std::string& key) {
    // Absent and non-string entries both give an empty string.
    const Value& value = entry[key];
    return value.isString() ? value.stringValue() : std::string();
}

CellType cellTypeOf(const Value& entry) {
    if (!stringEntry(entry, "cellClass").empty()) return CellType::Custom;
    return Specifier::cellTypeNamed(stringEntry(entry, "cell")).value_or(CellType::StaticText);
}

// Titles pair with values by position; surplus entries on either side have no partner.
Value::Dictionary titlesOf(const Value& entry) {
    Value::Dictionary titles;
    const Value::Array& values = entry["validValues"].array();
    const Value::Array& names = entry["validTitles"].array();
    // With values [1, 2, 3] and titles ["One", "Two"], the keys "1" and "2" get titles and 3 has
    // none; a non-string title is skipped.
    for (std::size_t index = 0; index < values.size() && index < names.size(); ++index) {
        if (names[index].isString()) titles[Specifier::titleKey(values[index])] = names[index];
    }
    return titles;
}

void setSelectors(Specifier& specifier, const Value& entry) {
    const bool editsKey = !stringEntry(entry, "key").empty();
    std::string setter = stringEntry(entry, "set");
    std::string getter = stringEntry(entry, "get");
    // Only rows with a non-empty "key" get the default preference selectors; an explicit "set" or
    // "get" is kept as given.
    if (setter.empty() && editsKey) setter = ListController::setPreferenceValueSelector;
    if (getter.empty() && editsKey) getter = ListController::readPreferenceValueSelector;
    specifier.setSetterName(setter);
    specifier.setGetterName(getter);
    specifier.setActionName(stringEntry(entry, "action"));
}

}  // namespace

std::shared_ptr<Specifier> SpecifierList::fromEntry(const Value::Dictionary& dictionary, ListController* target) {
    const Value entry(dictionary);
    auto specifier = std::make_shared<Specifier>(stringEntry(entry, "label"), cellTypeOf(entry));
    // Properties are set one at a time, so a null entry value is not stored, following
    // setProperty's rule.
    for (const auto& [key, value] : dictionary) specifier->setProperty(value, key);
    specifier->setValues(entry["validValues"].array());
    specifier->setTitleDictionary(titlesOf(entry));
    specifier->setCustomCellClass(stringEntry(entry, "cellClass"));
    setSelectors(*specifier, entry);
    specifier->setTarget(target);
    return specifier;
}

std::vector<std::shared_ptr<Specifier>> SpecifierList::fromPlist(const Value& plist, ListController* target) {
    std::vector<std::shared_ptr<Specifier>> specifiers;
    for (const Value& item : plist["items"].array()) {
        if (item.isDictionary()) specifiers.push_back(fromEntry(item.dictionary(), target));
    }
    return specifiers;
}

}  // namespace prefs
