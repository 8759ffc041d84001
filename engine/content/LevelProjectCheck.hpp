#pragma once
// The shared Tiled project (content/levels) against the classes the game registered: every
// object type a designer can pick in the editor (objecttypes.xml, the project's
// "objectTypesFile") must name a prefab or registered component class, each of its properties
// must be a layout field of that class with the matching type, and each default the editor
// shows must be the class's own default. So a level looks in the editor as it plays, and a
// renamed field or class shows up here instead of as a broken level later.
#include <filesystem>

#include "engine/content/LevelBuilder.hpp"
#include "engine/core/Result.hpp"

namespace ef {

// Checks every object type of an objecttypes.xml file; the message names the file, the type
// and the property, and lists every problem found (one per line).
Status CheckLevelObjectTypes(const std::filesystem::path& objectTypesFile,
                             const LevelBuildOptions& options = {});

}  // namespace ef
