#pragma once
// The arena's enemies: the creep (skins "C0" … "C3") and the boss (skins "boss1" … "boss7"),
// drawn in the characters' style (dark outlines, soft gradients, big heads) but built to read
// as the other side at a glance: other skin colours, ears, horns, helmets and crowns, crude or
// heavy weapons. Each has its own small rig; both face right like the characters (the arena
// mirrors them).
//
// Written by the same generator run as the characters: content/skeletons/creep.skel.json,
// content/skeletons/boss.skel.json and their pictures under content/art/characters/creep and
// content/art/characters/boss.
#include <string>
#include <vector>

namespace ef::skingen {

struct GeneratedFile;

enum class Fighter { Creep, Boss };

const char* FighterName(Fighter f);  // "creep", "boss"
// The skin names the arena asks for.
std::vector<std::string> FighterSkins(Fighter f);
// The states the arena plays, without the "<name>_" prefix.
const std::vector<std::string>& FighterStates(Fighter f);
// World units from the soles to the top of the head gear.
double FighterHeight(Fighter f);

// The skeleton file; the pictures it names are appended to `files` (when not null).
GeneratedFile FighterSkeleton(Fighter f, std::vector<GeneratedFile>* files);

}  // namespace ef::skingen
