#pragma once
// What a backend (headless, desktop, Android) provides to the platform-free core. Every hook must be
// implemented; see engine/backends/headless for the simplest complete backend.

#include <string>

#include "e2d/AudioEngine.h"
#include "e2d/View.h"

namespace e2d {

class Platform {
public:
    virtual ~Platform() = default;
    /// A window-backed view titled `title`, for launch code that finds no view (desktop builds).
    virtual View* createWindowView(const std::string& title) = 0;
    /// Hands an address to the system's browser; false when refused or impossible.
    virtual bool openURL(const std::string& url) = 0;
    /// Shows a non-blocking message box.
    virtual void showMessageBox(const std::string& text, const std::string& title) = 0;
    virtual AudioBackend& getAudioBackend() = 0;
};

/// The installed backend (not owned); null until a backend starts.
void setPlatform(Platform* platform);
Platform* getPlatform();

}  // namespace e2d
