#pragma once
// Opens web addresses in the desktop's browser through xdg-open, started with an argument vector
// (never a shell) and reaped later, so the frame loop never waits for it.

#include <string>
#include <vector>

#include <sys/types.h>

namespace e2d::desktop {

class UrlOpener {
public:
    /// `launch` false only records and logs (offscreen runs, tests).
    explicit UrlOpener(bool launch) : launch_(launch) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// False (one log line) for an address that is refused or an opener that cannot start.
    bool open(const std::string& url);
    /// Collects openers that have exited; the platform calls it every frame.
    void reap();
    const std::vector<std::string>& opened() const { return opened_; }

private:
    bool launch_;
    std::vector<pid_t> children_;
    std::vector<std::string> opened_;
};

}  // namespace e2d::desktop
