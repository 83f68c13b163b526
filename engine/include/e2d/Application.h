#pragma once
// Base of the game's application object: the backend calls its hooks as the host's lifecycle goes.

#include <string>

namespace e2d {

class View;

class Application {
public:
    /// Registers this object as the running application.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    /// Before the GL surface exists: set View::setGLContextAttrs here.
    virtual void initGLContextAttrs() {}
    /// The surface is ready: set the game up. Returning false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    void setAnimationInterval(float seconds);
    /// Opens `url` in the browser through the platform.
    bool openURL(const std::string& url);
};

/// Non-blocking message box through the platform.
void showMessageBox(const std::string& text, const std::string& title);
/// A new window-backed view titled `title` from the platform (autoreleased), for launch code that finds
/// no view; null when no platform runs.
View* createWindowView(const std::string& title);

}  // namespace e2d
