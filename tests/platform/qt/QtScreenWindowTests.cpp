// The desktop window, on the offscreen platform: what it tells the window manager and how the
// wheel reaches the views.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWheelEvent>

#include <memory>

#include "platform/foundation/DeviceProfile.h"
#include "platform/qt/QtGuiSetup.h"
#include "platform/qt/QtScreenWindow.h"
#include "platform/ui/TableView.h"
#include "tests/platform/qt/DrawFixture.h"

using namespace ui;

namespace {

// Forty plain rows of 44 points.
class FortyRows : public TableViewDataSource {
public:
    long numberOfRowsInSection(TableView&, long) override { return 40; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override {
        return std::make_shared<TableViewCell>(TableViewCellStyle::Default);
    }
};

class ScreenWindow : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_TRUE(QtGuiSetup::ensureGuiApplication());
    }

    // The wheel turned at (x, y) in window pixels: by angle (eighths of a degree) or, from a
    // touchpad, by pixels.
    static void turnWheel(QtScreenWindow& screen, QPointF at, QPoint angle, QPoint pixels = {}) {
        QWheelEvent event(at, at, pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&screen, &event);
    }
};

}  // namespace

TEST_F(ScreenWindow, theWindowsSizeIsFixedAndTurnsWithTheDevice) {
    auto profile = foundation::DeviceProfile::current();
    profile.systemVersion = "10.2";  // the screen's bounds follow the orientation
    foundation::DeviceProfile::setCurrent(profile);
    auto window = makeWindow(375, 667);
    QtScreenWindow screen(2, {});
    EXPECT_EQ(screen.minimumSize(), QSize(750, 1334));
    EXPECT_EQ(screen.maximumSize(), QSize(750, 1334));
    EXPECT_EQ(screen.size(), QSize(750, 1334));

    screen.show();
    QCoreApplication::processEvents();
    window->rotate(InterfaceOrientation::LandscapeRight, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.minimumSize(), QSize(1334, 750));
    EXPECT_EQ(screen.maximumSize(), QSize(1334, 750));
    EXPECT_EQ(screen.size(), QSize(1334, 750));
}

TEST_F(ScreenWindow, theWheelScrollsTheTableUnderThePointerByLinesOrTouchpadPixels) {
    auto window = makeWindow(375, 667);
    auto rows = std::make_shared<FortyRows>();
    auto table = std::make_shared<TableView>(Rect{0, 100, 375, 400});
    table->setDataSource(rows);
    window->addSubview(table);
    window->layoutIfNeeded();
    QtScreenWindow screen(2, {});
    const double notch = QGuiApplication::styleHints()->wheelScrollLines() * QtScreenWindow::wheelLine;

    turnWheel(screen, {300, 600}, {0, -120});  // one notch toward the user, over the table
    EXPECT_EQ(table->contentOffset().y, notch);
    turnWheel(screen, {300, 600}, {0, 60});  // half a notch away
    EXPECT_EQ(table->contentOffset().y, notch / 2);
    turnWheel(screen, {300, 600}, {}, {0, -30});  // 30 pixels are 15 points at 2 pixels a point
    EXPECT_EQ(table->contentOffset().y, notch / 2 + 15);
    turnWheel(screen, {300, 100}, {0, -1200});  // above the table
    EXPECT_EQ(table->contentOffset().y, notch / 2 + 15);
    turnWheel(screen, {300, 600}, {0, -120 * 100});
    EXPECT_EQ(table->contentOffset().y, 40 * 44 - 400);
}
