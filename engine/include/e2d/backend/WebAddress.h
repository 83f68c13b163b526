#pragma once
// The one test every backend applies before handing an address to a browser.

#include <string>

namespace e2d {

/// True for http:// and https:// addresses (scheme in any case) with a host part and no control
/// characters or spaces.
bool isOpenableURL(const std::string& url);

}  // namespace e2d
