#pragma once
// Where the game keeps its files.
//   Save folder: the settings store and caches. $XDG_DATA_HOME/emberfrost, else
//                ~/.local/share/emberfrost; the --save-dir flag overrides it.
//   Content:     the data folder (scenes, levels, art, sounds, texts). The --content flag, else
//                $EF_CONTENT_DIR, else the folder the build was configured with.
#include <filesystem>

#include "engine/core/Result.hpp"

namespace ef::paths {

std::filesystem::path DefaultSaveFolder();
void SetSaveFolder(std::filesystem::path folder);
const std::filesystem::path& SaveFolder();
// Creates the save folder if needed and checks that a file can be written in it.
Status PrepareSaveFolder();

void SetContentRoot(std::filesystem::path folder);
const std::filesystem::path& ContentRoot();
// ContentRoot() / relative.
std::filesystem::path Content(const std::filesystem::path& relative);

}  // namespace ef::paths
