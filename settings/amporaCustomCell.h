#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/prefs/Specifier.h"
#include "platform/prefs/TableCustomView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// The pane's header row: the product's title in large thin type over a small grey credit line.
// The labels hang 15 points above the cell's top and overlap; the row is 75 points high. On a
// tablet the cell follows the device's orientation for as long as it exists; elsewhere its
// frames are fixed at creation.
class amporaCustomCell : public ui::TableViewCell, public prefs::TableCustomView {
public:
    static inline const std::string creditLine = "by Quenvar · battery details at a glance";

    // The cell as the Preferences framework makes it for its row (the row itself is not read);
    // reads the pane's globals deviceString and orientation.
    static std::shared_ptr<amporaCustomCell> initWithSpecifier(const std::shared_ptr<prefs::Specifier>& specifier);

    amporaCustomCell();

    std::string className() const override { return "amporaCustomCell"; }

    double preferredHeightForWidth(double) override { return 75; }

    // Tablets only: lays the labels out for the device's present orientation.
    void orientationChanged(const foundation::Notification& notification);

    std::shared_ptr<ui::Label> label() const { return label_; }
    std::shared_ptr<ui::Label> underLabel() const { return underLabel_; }

private:
    void setUp();
    // The tablet frames for an interface or device orientation number: portrait (1 or 2) or
    // anything else (the two landscape ones, face up, face down, unknown).
    void layoutForTabletOrientation(long orientationNumber);
    void setLabelFrames(double x, double width);

    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Label> underLabel_;
    foundation::NotificationSubscription orientationChanges_;
};
