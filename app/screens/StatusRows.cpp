#include "app/screens/StatusRows.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "app/model/FixedNotation.h"
#include "app/model/batteryData.h"
#include "app/screens/ColoredProgress.h"
#include "app/screens/custom1Cell.h"
#include "app/screens/custom2Cell.h"
#include "platform/foundation/Bundle.h"

namespace {

// One gauge row. The ratio's percentage drives the text colour and the bar; the hue factor sets
// where the colour turns red: at 20 % charge (-150) and at 80 % health (-600).
struct Gauge {
    const char* titleKey;
    double ratio;
    std::string valueText;
    double hueFactor;
    float barMode;  // the minimum that selects the bar's colour scale
};

constexpr float colourLevel = 0.9f;  // saturation and brightness of the percentage

// The bar takes the fraction in single precision and multiplies it by hue factors of up to 600
// there; below this bound both stay finite.
constexpr double largestBarFraction = std::numeric_limits<float>::max() / 1000;

// Printed the same in every locale; a value that is not finite prints as "--".
std::string fixed(double value, int precision) { return std::isfinite(value) ? fixedNotation(value, precision) : "--"; }

Gauge gaugeForRow(const batteryData& model, long row) {
    if (row == 0)
        return {"batteryCharge", model.currentCapacity() / model.maxCapacity(),
                fixed(model.currentCapacity(), 0) + "/" + fixed(model.maxCapacity(), 0) + " mAh", -150, 0.2f};
    return {"capacity", model.maxCapacity() / static_cast<double>(model.designCapacity()),
            fixed(model.maxCapacity(), 0) + "/" + std::to_string(model.designCapacity()) + " mAh", -600, 0.8f};
}

void showEmptyBar(ui::ProgressView& bar, float barMode) {
    setColoredProgress(bar, 0.0f, barMode);  // for the gauges' common thickness
    bar.setTintColor(ui::Color::grayColor());
    bar.setTrackTintColor(ui::Color::grayColor().colorWithAlphaComponent(0.25));
}

// Green of the charging current: the fractions are single-precision, as the colour is written.
ui::Color chargingGreen() { return ui::Color::colorWithRed(1.0f / 255.0f, 205.0f / 255.0f, 0, 1); }

std::string capitalizedFirst(std::string key) {
    if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

}  // namespace

std::vector<std::string> StatusRows::keys() const {
    std::vector<std::string> keys;
    if (model_.voltage() >= 1) keys.push_back("voltage");
    if (model_.cycleCount() >= 1) keys.push_back("cycleCount");
    if (model_.batteryTemp() > 0.0)  // false for a temperature that is not a number
        keys.push_back("batteryTemp");
    if (model_.current() != 0) keys.push_back("chargingCurrent");
    if (model_.chargingState() != "Inactive") keys.push_back("chargingState");
    if (model_.chargingCurrent() != 0) keys.push_back("chargerCurrent");
    return keys;
}

std::shared_ptr<ui::TableViewCell> StatusRows::cellForRow(long row, const std::vector<std::string>& keys) const {
    if (row == 0 || row == 1) return gaugeCell(row);
    if (row < 2 || row - 2 >= static_cast<long>(keys.size())) return nullptr;
    return valueCell(keys[static_cast<std::size_t>(row - 2)]);
}

std::shared_ptr<ui::TableViewCell> StatusRows::gaugeCell(long row) const {
    auto cell = std::make_shared<custom1Cell>(ui::TableViewCellStyle::Value1, "");
    const Gauge gauge = gaugeForRow(model_, row);
    const double percentage = gauge.ratio * 100;
    const double fraction = percentage / 100;
    // A zero divisor (or readings that are not numbers) gives no percentage: "--" in grey over an
    // empty grey bar, so nothing that is not finite reaches the views. So does a ratio that only
    // an absurd reading gives, too large for the bar's single-precision value and hue.
    const bool known = std::fabs(fraction) <= largestBarFraction;
    // Not limited to 0..1: below the red point the hue is negative, above 100 % beyond green.
    const double hue = ((1 - fraction) * gauge.hueFactor + 120) / 360;
    cell->centerRightLabel()->setTextColor(known ? ui::Color::colorWithHue(hue, colourLevel, colourLevel, 1.0)
                                                 : ui::Color::grayColor());
    cell->topLeftLabel()->setText(localized(gauge.titleKey));
    cell->topRightLabel()->setText(gauge.valueText);
    cell->centerRightLabel()->setText(known ? fixed(percentage, 2) + "%" : "--");
    if (known)
        setColoredProgress(*cell->progressView(), static_cast<float>(fraction), static_cast<double>(gauge.barMode));
    else
        showEmptyBar(*cell->progressView(), gauge.barMode);
    return cell;
}

std::shared_ptr<ui::TableViewCell> StatusRows::valueCell(const std::string& key) const {
    auto cell = std::make_shared<custom2Cell>(ui::TableViewCellStyle::Value1, "");
    if (key == "chargingCurrent") {
        const int current = model_.current();
        cell->topLeftLabel()->setText(localized(current < 0 ? "dischargeCurrent" : "chargingCurrent"));
        cell->topRightLabel()->setTextColor(current < 0 ? ui::Color::redColor() : chargingGreen());
        cell->topRightLabel()->setText(std::to_string(current) + " mA");
        return cell;
    }
    cell->topLeftLabel()->setText(localized(key));
    const auto& stats = model_.curBatteryStats();
    auto entry = stats.find(key);
    cell->topRightLabel()->setText(entry == stats.end() ? std::string() : entry->second);
    if (key == "batteryTemp") cell->topRightLabel()->setTextColor(temperatureColor(model_.batteryTemp()));
    return cell;
}

std::optional<StatusRows::Explanation> StatusRows::explanationForRow(long row, const std::vector<std::string>& keys) {
    if (row == 0) return Explanation{localized("batteryCharge"), localized("msgBatteryCharge")};
    if (row == 1) return Explanation{localized("capacity"), localized("msgCapacity")};
    if (row < 2 || row - 2 >= static_cast<long>(keys.size())) return std::nullopt;
    const std::string& key = keys[static_cast<std::size_t>(row - 2)];
    // One explanation for both signs of the current, so its title names both.
    if (key == "chargingCurrent")
        return Explanation{localized("chargingCurrent") + "/" + localized("dischargeCurrent"),
                           localized("msgChargingCurrent")};
    return Explanation{localized(key), localized("msg" + capitalizedFirst(key))};
}

ui::Color StatusRows::temperatureColor(double celsius) {
    if (std::isnan(celsius)) return ui::Color::blackColor();
    if (celsius >= 40 || celsius <= -10) return ui::Color::redColor();
    if (celsius >= 35 || celsius <= 0) return ui::Color::orangeColor();
    return ui::Color::blackColor();
}

std::string StatusRows::localized(const std::string& key) {
    return foundation::Bundle::main().localizedString(key, "", "");
}
