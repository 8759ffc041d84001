#pragma once
// DamagedFile: how a damaged database file (the settings store, the analytics queue) is set
// aside rather than deleted, so what it held can still be looked at or recovered by hand.
#include <filesystem>
#include <string_view>

#include "engine/core/Result.hpp"

namespace ef {

class DamagedFile {
  public:
    // Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3" ... appended
    // when that name is taken) together with its SQLite companions "-wal" and "-shm", and
    // answers the new name. A stale -wal left next to a fresh database would be replayed into
    // it, so a companion that cannot be moved fails the whole step. `what` names the file in
    // the error ("settings store").
    static Result<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                  std::string_view what);
};

}  // namespace ef
