#pragma once
// How much memory this process holds, as the operating system counts it (Linux: /proc).
// For read-outs and benchmarks; 0 where the system does not say.
#include <cstdint>

namespace ef::platform {

// The most resident memory (bytes) the process has held since it started (VmHWM).
uint64_t PeakResidentBytes();
// The resident memory (bytes) it holds now (VmRSS).
uint64_t ResidentBytes();

}  // namespace ef::platform
