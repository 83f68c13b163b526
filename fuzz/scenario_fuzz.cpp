// Scenario scripts: no input may crash the parser; the commands it keeps run in time order from 0.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "e2d/backend/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    e2d::fuzz::silenceLog();
    const e2d::ScenarioScript script =
        e2d::ScenarioScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    double last = 0;
    for (const e2d::ScenarioCommand& c : script.commands()) {
        if (!std::isfinite(c.time) || c.time < last) std::abort();
        last = c.time;
    }
    return 0;
}
