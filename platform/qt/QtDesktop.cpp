#include "platform/qt/QtDesktop.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "platform/ui/Application.h"

namespace ui {

namespace {

bool showsRealWindows() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The application has already refused every scheme but http, https and mailto; an address Qt
// cannot parse strictly is not handed on either.
bool openOnDesktop(const std::string& address) {
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace

void QtDesktop::becomeOpenURLHandler() {
    if (showsRealWindows()) Application::sharedApplication().setOpenURLHandler(openOnDesktop);
}

}  // namespace ui
