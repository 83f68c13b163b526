#pragma once
// Which addresses the game may hand to a browser, on every backend that opens one.

#include <string>

namespace e2d::desktop {

/// True for http:// and https:// addresses (scheme in any case) with a host part and no control
/// characters or spaces.
bool isOpenableURL(const std::string& url);

}  // namespace e2d::desktop
