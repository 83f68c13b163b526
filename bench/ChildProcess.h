#pragma once
// Runs programs for the benchmarks (no shell): to their end with wall time, exit status and peak
// memory, or started and waited for later, with their memory read while they run.

#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

struct ChildResult {
    int exitStatus = -1;  // -1 when it could not start or did not exit normally
    double wallSeconds = 0;
    long peakRssKiB = 0;
};

/// Starts `program` with `args` and waits for it.
ChildResult runChild(const std::string& program, const std::vector<std::string>& args);

/// Starts `program` with `args`, its output and errors into `outputFile` when one is named; -1 when
/// it cannot.
pid_t startChild(const std::string& program, const std::vector<std::string>& args,
                 const std::string& outputFile = {});
/// Whether a child from startChild has ended (it is left to waitChild).
bool hasEnded(pid_t pid);
/// Waits for a child from startChild; its exit status, or -1.
int waitChild(pid_t pid);
/// The resident memory of a running process (VmRSS), in KiB; -1 when it cannot be read.
long residentKiB(pid_t pid);
/// The most it has been resident so far (VmHWM), in KiB; -1 when it cannot be read.
long peakResidentKiB(pid_t pid);

struct Resident {
    long kib = -1;
    long peakKiB = -1;  // the most so far
};

/// Opens the FIFO `fifo` for reading, which waits for `pid` to open it for writing; reads its memory
/// at that moment, then drains the FIFO so it goes on. -1s when it ended first or did not come within
/// `timeoutSeconds` (the child is left to waitChild either way).
Resident residentWhenItOpens(const std::string& fifo, pid_t pid, unsigned timeoutSeconds);

}  // namespace bench
