#include "app/screens/RuntimeLayout.h"

namespace {

constexpr double statusBarHeight = 20;
constexpr double barHeight = 44;

}  // namespace

ui::Rect RuntimeLayout::tabletView(bool portrait) {
    return portrait ? ui::Rect{0, 0, 768, 1024} : ui::Rect{0, 0, 1024, 768};
}

ui::Rect RuntimeLayout::tabletTable(bool portrait) {
    const double viewHeight = tabletView(portrait).height;
    // From under the bar's band (88) to 16 points above the bottom of the view.
    return {portrait ? 390.0 : 518.0, 88, 320, viewHeight - barHeight + statusBarHeight - 80};
}
