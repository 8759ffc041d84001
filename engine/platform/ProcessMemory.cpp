/*
 * Reads /proc/self/status afresh on each call and picks out one field by name; the two public
 * functions differ in that name alone.
 */
#include "engine/platform/ProcessMemory.hpp"

#include <cstdio>
#include <cstring>

namespace ef::platform {
namespace {

// The "<field>:   1234 kB" line of /proc/self/status, in bytes.
uint64_t StatusField(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    uint64_t bytes = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        // The colon test demands the whole name, so a longer field with the same beginning is
        // passed over.
        if (std::strncmp(line, field, n) != 0 || line[n] != ':') continue;
        unsigned long long kb = 0;
        if (std::sscanf(line + n + 1, "%llu", &kb) == 1) bytes = kb * 1024ull;
        break;
    }
    std::fclose(f);
    return bytes;
}

}  // namespace

uint64_t PeakResidentBytes() {
    return StatusField("VmHWM");
}

uint64_t ResidentBytes() {
    return StatusField("VmRSS");
}

}  // namespace ef::platform
