#include "GAMELinks.h"

#include <cstdlib>

#include "e2d/Files.h"
#include "e2d/Log.h"
#include "e2d/PropertyList.h"

namespace {
bool loaded = false;
}

std::map<int, std::string>& GAMELinks::table() {
    static std::map<int, std::string> links;
    return links;
}

void GAMELinks::reload() {
    std::map<int, std::string>& links = table();
    links.clear();
    loaded = true;
    const std::string path = e2d::Files::getInstance().fullPathForFilename(kFile);
    const e2d::Value root = path.empty() ? e2d::Value() : e2d::readPropertyListFile(path);
    if (root.getType() != e2d::Value::Type::Dict) {
        E2D_LOGE("game", "no links in %s: link buttons open nothing", kFile);
        return;
    }
    for (const auto& [key, value] : root.asDict()) {
        char* end = nullptr;
        const long tag = std::strtol(key.c_str(), &end, 10);
        if (end == key.c_str() || *end != '\0' || value.getType() != e2d::Value::Type::String) {
            E2D_LOGW("game", "%s: skipping entry \"%s\"", kFile, key.c_str());
            continue;
        }
        links[int(tag)] = value.asString();
    }
}

const std::string* GAMELinks::urlForTag(int tag) {
    if (!loaded) reload();
    auto it = table().find(tag);
    return it == table().end() ? nullptr : &it->second;
}
