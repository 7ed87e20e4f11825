#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/ListController.h"
#include "platform/prefs/TableCustomView.h"
#include "platform/ui/TableViewCell.h"

// A pane as a product writes one: it loads "Rows" on first use into the base class's list and
// names a getter, an action and a setter of its own.
class TestPane : public prefs::ListController {
public:
    TestPane() {
        registerGetter("serialForSpecifier:", [](prefs::Specifier&) { return foundation::Value("C02ABC"); });
        registerAction("respring", [this] { ++resprings; });
        registerSetter("setOptions:specifier:", [this](foundation::Value value, prefs::Specifier& specifier) {
            options = std::move(value);
            optionsRow = &specifier;
        });
    }

    std::vector<std::shared_ptr<prefs::Specifier>> specifiers() override {
        if (!specifiers_) {
            ++loads;
            specifiers_ = loadSpecifiersFromPlistName("Rows", this);
        }
        return *specifiers_;
    }

    int loads = 0;
    int resprings = 0;
    foundation::Value options;
    prefs::Specifier* optionsRow = nullptr;
};

// The custom header row's cell: 75 points high whatever the width.
class HeaderCell : public ui::TableViewCell, public prefs::TableCustomView {
public:
    double preferredHeightForWidth(double width) override {
        lastWidth = width;
        return 75;
    }
    double lastWidth = 0;
};
