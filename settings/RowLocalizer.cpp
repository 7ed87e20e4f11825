/*
 * Goes over each row once and replaces its stored texts with their translations, so a row is never
 * translated twice by this pass.
 */
#include "settings/RowLocalizer.h"

#include <string>
#include <utility>

#include "platform/foundation/Bundle.h"

using foundation::Value;

void RowLocalizer::localize(const std::vector<std::shared_ptr<prefs::Specifier>>& rows, foundation::Bundle& bundle) {
    // An empty table name picks the bundle's default table, and the text serves as both key and
    // fallback.
    const auto localized = [&bundle](const std::string& text) { return bundle.localizedString(text, text, ""); };
    for (const auto& row : rows) {
        if (!row->name().empty()) row->setName(localized(row->name()));
        const Value footer = row->propertyForKey("footerText");
        if (footer.isString()) row->setProperty(Value(localized(footer.stringValue())), "footerText");
        // A row without value titles needs no rebuilt dictionary.
        if (row->titleDictionary().empty()) continue;
        Value::Dictionary titles;
        for (const auto& [key, title] : row->titleDictionary())
            titles[key] = title.isString() ? Value(localized(title.stringValue())) : title;
        row->setTitleDictionary(std::move(titles));
    }
}
