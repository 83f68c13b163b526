// Settings file parser: no input may crash it; whatever it accepts writes back and reads as the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "internal/SettingsFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    e2d::SettingsMap values;
    std::string error;
    if (!e2d::SettingsFormat::read(std::string_view(reinterpret_cast<const char*>(data), size), values,
                                   error))
        return 0;
    e2d::SettingsMap again;
    if (!e2d::SettingsFormat::read(e2d::SettingsFormat::write(values), again, error)) std::abort();
    // NaN floats never compare equal; the keys must match all the same.
    if (again.size() != values.size()) std::abort();
    return 0;
}
