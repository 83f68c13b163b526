#pragma once
// The Appnext rewarded-video network as the game reaches it (simulated on desktop and headless builds).

#include <string>

namespace e2d::ads {

/// Call-backs arrive on the main thread. A listener that is destroyed stops receiving them at once.
class AppnextListener {
public:
    virtual ~AppnextListener();
    virtual void onAdError(const std::string& /*message*/) {}
    virtual void onAdLoaded() {}
    virtual void onAdOpened() {}
    virtual void onAdClosed() {}
    virtual void onAdClicked() {}
    virtual void onVideoLoaded(const std::string& /*placement*/) {}
    virtual void onVideoClicked(const std::string& /*placement*/) {}
    virtual void onVideoClosed(const std::string& /*placement*/) {}
    /// Once for each video watched to the end.
    virtual void onVideoEnded(const std::string& /*placement*/) {}
    virtual void onVideoError(const std::string& /*placement*/, const std::string& /*message*/) {}
};

class Appnext {
public:
    static void init();
    static void setListener(AppnextListener* listener);
    static AppnextListener* getListener();
    /// Starts loading a video for the placement.
    static void cacheVideo(const std::string& placement);
    static bool isVideoReady(const std::string& placement);
    static void showVideo(const std::string& placement);
};

}  // namespace e2d::ads
