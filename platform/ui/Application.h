#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/InterfaceOrientation.h"

namespace ui {

class Application;
class Window;

// Posted on the default notification centre, with the application as sender, after the
// status-bar orientation changed; userInfo holds the previous orientation's number under
// StatusBarOrientationUserInfoKey.
inline const std::string ApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
inline const std::string StatusBarOrientationUserInfoKey = "UIApplicationStatusBarOrientationUserInfoKey";

enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The product's application delegate. Every method has an empty default.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application&) { return true; }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

// The one application object of the process.
class Application {
public:
    using OpenURLHandler = std::function<bool(const std::string& url)>;

    static Application& sharedApplication();
    // Back to the launch state: orientation from the current device profile, default style, no
    // key window or delegate, URLs recorded and not opened. For program start and tests.
    static void reset();

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);

    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    // Posts the change notification when the orientation changes.
    void setStatusBarOrientation(InterfaceOrientation orientation, bool animated = false);

    // Hands the URL to the handler; the default handler records it and reports success.
    bool openURL(const std::string& url);
    void setOpenURLHandler(OpenURLHandler handler);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    // Not owned: the program keeps its delegate for the whole run.
    ApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }

    // Life-cycle delivery to the delegate; without a delegate these do nothing and launch
    // reports false.
    bool finishLaunching();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();

private:
    Application();

    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
    OpenURLHandler openURLHandler_;
    std::vector<std::string> openedURLs_;
    std::weak_ptr<Window> keyWindow_;
    ApplicationDelegate* delegate_ = nullptr;
};

}  // namespace ui
