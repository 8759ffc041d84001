#pragma once
// What the game sets up once before its first scene, and the check that it is all there. The
// application and the level checker (through it) start the game this way; tests build the part
// they test and install test targets instead.
//
// The lower folders reach the ones above them through interfaces with one target each, which
// InstallGame installs and nothing else provides: CoreServices (game/core → the services, audio
// and platform pieces) and LevelElements (game/level → game/elements). A missing target is a
// programmer mistake: CheckGameAtStart names it and the game does not start.
#include <filesystem>

#include "engine/core/Result.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace ef::game {

// Registers every component class (RegisterGameComponents), installs the game's CoreServices
// (GameCoreServices) and the level's elements (SceneElements), and the services' dialog
// template. Again changes nothing.
void InstallGame(ef::ComponentRegistry& registry = ef::ComponentRegistry::Global());

// Fails naming each interface that has no target. Every component class that a prefab under
// `prefabRoot` names but `registry` does not know is an error line naming the class and the
// prefab; that alone does not stop the start (a scene using the prefab is refused when it
// loads, as before, and the content folder may be a modded one being tried).
ef::Status CheckGameAtStart(const ef::ComponentRegistry& registry,
                            const std::filesystem::path& prefabRoot);

// Puts every process-wide value of the game back as a fresh process has it: the interfaces'
// targets (none), the event bus, the scene loading and fade flags, the home flags, the door
// flags and instances, the level's magnet time and solution run, the services' statics and
// settings, the audio mix buffer and the translation table. Tests call it before and after
// each case. Registrations (component classes, resource templates) and caches of content stay.
// A scene singleton's cached instance needs no reset: it is a Ref, which reads null once its
// object is gone.
void ResetGameStatics();

}  // namespace ef::game
