#pragma once
// SkinGen: everything the generator writes, as (path below content/, text) pairs, the same on
// every run: the two skeleton files and every SVG part of the characters and weapons.
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "tools/skingen/Outfits.hpp"

namespace ef::skingen {

struct GeneratedFile {
    std::string path;  // below the content folder, '/' separated
    std::string text;
};

constexpr int kSkinsPerCharacter = 30;
constexpr double kCharacterHeight = 1.2;  // world units, feet to the top of the hair

// Folders (below content/) that hold only generated files.
const std::vector<std::string>& GeneratedFolders();

std::vector<GeneratedFile> GenerateAll();
// The skeleton file of one character alone (content/skeletons/<name>.skel.json).
GeneratedFile GenerateSkeleton(Character c);

// Writes every file below `contentDir` and removes files in the generated folders that the
// generator no longer makes. `written` and `removed` count what changed.
Status WriteAll(const std::string& contentDir, int* written = nullptr, int* removed = nullptr);

}  // namespace ef::skingen
