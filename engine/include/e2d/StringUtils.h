#pragma once

#include <cstdarg>
#include <string>

namespace e2d {

/// printf-style formatting into a string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

}  // namespace e2d
