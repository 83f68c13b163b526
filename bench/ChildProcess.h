#pragma once
// Runs a program to its end for a benchmark: wall time, exit status and peak memory.

#include <string>
#include <vector>

namespace bench {

struct ChildResult {
    int exitStatus = -1;  // -1 when it could not start or did not exit normally
    double wallSeconds = 0;
    long peakRssKiB = 0;
};

/// Starts `program` with `args` (no shell) and waits for it.
ChildResult runChild(const std::string& program, const std::vector<std::string>& args);

}  // namespace bench
