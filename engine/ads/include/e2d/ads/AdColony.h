#pragma once
// The AdColony rewarded-video network as the game reaches it. On desktop and headless builds the network
// is simulated: a video is a full-screen overlay, and the configuration file says what it reports.

#include <string>

namespace e2d::ads {

struct AdColonyAdInfo {
    std::string name;    // the ad name the game asked for ("v4vc")
    std::string zoneId;  // the zone the configuration binds that name to
};

/// Call-backs arrive on the main thread. A listener that is destroyed stops receiving them at once.
class AdColonyListener {
public:
    virtual ~AdColonyListener();
    virtual void onAdColonyChange(const AdColonyAdInfo&, bool /*available*/) {}
    /// Once for each video watched to the end (success set), with the amount to credit.
    virtual void onAdColonyReward(const AdColonyAdInfo&, const std::string& /*currencyName*/, int /*amount*/,
                                  bool /*success*/) {}
    virtual void onAdColonyStarted(const AdColonyAdInfo&) {}
    /// After every ad shown, watched to the end or not.
    virtual void onAdColonyFinished(const AdColonyAdInfo&) {}
};

class AdColony {
public:
    /// Reads the ad configuration; safe to call again.
    static void init();
    /// Replaces the listener; null clears it.
    static void setListener(AdColonyListener* listener);
    static AdColonyListener* getListener();
    /// Shows a rewarded video for the named ad if one is available; otherwise nothing and no call-back.
    static void show(const std::string& adName);
};

}  // namespace e2d::ads
