#include "e2d/ads/AdConfig.h"

#include "e2d/Files.h"
#include "e2d/Log.h"
#include "e2d/PropertyList.h"

namespace e2d::ads {

namespace {
void readNames(const Value* dict, std::map<std::string, std::string>& out) {
    if (!dict || dict->getType() != Value::Type::Dict) return;
    for (const auto& [name, id] : dict->asDict()) out[name] = id.asString();
}

// The configuration in `file`; the defaults, after one log line, when it cannot be read.
AdConfig read(const std::string& file) {
    AdConfig c;
    const std::string path = Files::getInstance().fullPathForFilename(file);
    const Value root = path.empty() ? Value() : readPropertyListFile(path);
    if (root.getType() != Value::Type::Dict) {
        E2D_LOGW("ads", "no ad configuration in %s; simulated videos use their defaults", file.c_str());
        return c;
    }
    c.videoSeconds = float(root["videoSeconds"].asReal(c.videoSeconds));
    const Value& adColony = root["AdColony"];
    c.adColony.appId = adColony["appId"].asString();
    readNames(adColony.find("zones"), c.adColony.zones);
    c.adColony.videoReady = adColony["videoReady"].asBool(c.adColony.videoReady);
    c.adColony.rewardAmount = int(adColony["rewardAmount"].asInt(c.adColony.rewardAmount));
    if (const Value* currency = adColony.find("currencyName")) c.adColony.currencyName = currency->asString();
    const Value& appnext = root["Appnext"];
    c.appnext.appId = appnext["appId"].asString();
    readNames(appnext.find("placements"), c.appnext.placements);
    c.appnext.videoReady = appnext["videoReady"].asBool(c.appnext.videoReady);
    return c;
}
}  // namespace

AdConfig& AdConfig::current() {
    static AdConfig config = read(kFile);
    return config;
}

void AdConfig::load(const std::string& file) { current() = read(file); }

}  // namespace e2d::ads
