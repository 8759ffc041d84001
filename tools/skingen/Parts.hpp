#pragma once
// The drawn pieces of the characters. Each returns an Art: the SVG text, its box in art units
// and the point of the box (art units from the top-left) that sits on the piece's bone, so the
// rig can place it without knowing how it was drawn.
#include <string>

#include "tools/skingen/Outfits.hpp"

namespace ef::skingen {

struct Art {
    std::string svg;
    double w = 0, h = 0;    // art units
    double ax = 0, ay = 0;  // the bone's origin, art units from the top-left
    // Where the box's centre sits in the bone's space, world units (y up).
    double CentreX() const { return (w / 2 - ax) / kArtUnitsPerWorldUnit; }
    double CentreY() const { return (ay - h / 2) / kArtUnitsPerWorldUnit; }
    double Width() const { return w / kArtUnitsPerWorldUnit; }
    double Height() const { return h / kArtUnitsPerWorldUnit; }
};

enum class Eyes { Open, Blink, Happy, Cross, Sad, Angry };
enum class Mouth { Smile, Open, Round, Sad, Grin };

// Shared by every skin of a character.
Art HeadArt(Character c);
Art EyesArt(Character c, Eyes e);
Art MouthArt(Character c, Mouth m);
Art MagnetArt();
// Flame (boy) or crystal (girl) hair; `capped`: cut down to sit under a hat.
Art HairFrontArt(Character c, const HairPalette& p, bool capped);
Art HairBackArt(Character c, const HairPalette& p, bool capped);

// Dressed by the outfit.
Art TorsoArt(Character c, const Outfit& o);
Art ArmArt(Character c, const Outfit& o);
Art HandArt(Character c, const Outfit& o);
Art LegArt(Character c, const Outfit& o);
Art FootArt(Character c, const Outfit& o);

}  // namespace ef::skingen
