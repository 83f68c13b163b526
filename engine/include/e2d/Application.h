#pragma once
// Base of the game's application object: the backend calls its hooks as the host's lifecycle goes.

#include <string>

namespace e2d {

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

/// True for http:// and https:// addresses (scheme in any case) with a host part and no control
/// characters or spaces: the only addresses a button may open.
bool isWebAddress(const std::string& url);

/// Non-blocking message box through the platform.
void showMessageBox(const std::string& text, const std::string& title);

}  // namespace e2d
