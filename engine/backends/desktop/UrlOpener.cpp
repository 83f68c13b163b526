#include "e2d/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "e2d/Log.h"

extern char** environ;

namespace e2d::desktop {

namespace {
const char* kTag = "url";

bool startsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool isOpenableURL(const std::string& url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() == rest || url[rest] == '/') return false;  // no host
    // Spaces and control bytes could split or smuggle arguments into whatever the opener runs next.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

UrlOpener::~UrlOpener() {
    // Browsers outlive the game; collect only openers that are already done.
    reap();
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenableURL(url)) {
        E2D_LOGW(kTag, "refused to open a non-web address");
        return false;
    }
    opened_.push_back(url);
    if (!launch_) {
        E2D_LOGI(kTag, "would open %s", url.c_str());
        return true;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        E2D_LOGW(kTag, "cannot start xdg-open: %s", std::strerror(error));
        return false;
    }
    children_.push_back(child);
    return true;
}

void UrlOpener::reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

}  // namespace e2d::desktop
