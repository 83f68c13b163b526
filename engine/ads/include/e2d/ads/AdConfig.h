#pragma once

#include <map>
#include <string>

namespace e2d::ads {

/// What the simulated networks do, read from the game's "config/ads.plist". Missing keys keep these
/// defaults; an unreadable file logs one line and keeps them all.
struct AdConfig {
    struct AdColonySettings {
        std::string appId;
        std::map<std::string, std::string> zones;  // ad name -> zone id
        bool videoReady = true;
        int rewardAmount = 50;
        std::string currencyName = "discos";
    } adColony;
    struct AppnextSettings {
        std::string appId;
        std::map<std::string, std::string> placements;  // placement name -> placement id
        bool videoReady = true;
    } appnext;
    /// How long a simulated video plays.
    float videoSeconds = 5;

    static constexpr const char* kFile = "config/ads.plist";
    /// The configuration in use, read from kFile on first use (both networks share it).
    static AdConfig& current();
    /// Reads `file` from the assets again into the configuration in use.
    static void load(const std::string& file = kFile);
};

}  // namespace e2d::ads
