#pragma once
// Scene and prefab files: JSON documents of objects, their components and the layout values of
// each component field (by the field's own name, see Fields.hpp).
//
//   { "objects": [
//       { "id": 1, "name": "Door", "tag": "Finish", "layer": 10, "active": true,
//         "position": [3, 1.5], "rotation": 0, "scale": [1, 1],
//         "components": [ { "type": "FireCharacterDoor", "id": 11, "enabled": true,
//                           "fields": { "speed": 2.5, "target": { "ref": 2 } } } ],
//         "children": [ { "name": "Mask" } ] },
//       { "id": 2, "prefab": "Key", "position": [1, 0],
//         "overrides": { "FireCharacterKey": { "value": 3 } },
//         "childOverrides": { "Glow": { "active": false } } } ] }
//
// A reference { "ref": N } names an object or component id of the same file; a component-typed
// field given an object id takes that object's first component of the field's type. A prefab
// file holds exactly one root object; its ids are its own. Prefabs are found as
// <prefab root>/<name>.prefab.json.
//
// Loading is all or nothing: the first problem (malformed JSON, unknown class, unknown field,
// wrong value type, reference to nothing) gives one message naming file, object and field,
// and nothing is added to the target scene.
#include <filesystem>
#include <string_view>

#include "engine/core/Result.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Scene.hpp"

namespace ef {

struct SceneFileOptions {
    std::filesystem::path prefabRoot;             // folder of *.prefab.json
    const ComponentRegistry* registry = nullptr;  // null: the global registry
};

// Adds the objects of a scene file to `scene` (under `parent` if given). When the scene is
// being built, handlers run at its EndBuild; otherwise Awake/OnEnable run at once.
Status LoadSceneFile(const std::filesystem::path& file, Scene& scene,
                     const SceneFileOptions& options, Transform* parent = nullptr);
Status LoadSceneJson(std::string_view json, std::string_view fileName, Scene& scene,
                     const SceneFileOptions& options, Transform* parent = nullptr);
// Creates a copy of a prefab in `scene`; returns its root.
Result<GameObject*> InstantiatePrefab(std::string_view prefabName, Scene& scene,
                                      const SceneFileOptions& options, Transform* parent = nullptr);

}  // namespace ef
