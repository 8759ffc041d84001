#pragma once
// The palette and accessory table: one row per skin of each character. A row names colours
// and picks pieces from the catalogues below; Parts and Accessories draw them.
#include <string>
#include <vector>

#include "tools/skingen/Svg.hpp"

namespace ef::skingen {

enum class Character { Boy, Girl };

enum class Top {
    Tee,
    Stripes,
    Hoodie,
    Jacket,
    Armor,
    Tuxedo,
    Sailor,
    Robe,
    LabCoat,
    Hawaiian,
    Puffer,
    Overalls,
    Suit,
    Wrap,
};
enum class Emblem {
    None,
    Flame,
    Snowflake,
    Star,
    Heart,
    Bolt,
    Cross,
    Anchor,
    Leaf,
    Note,
    Diamond,
    Moon,
    Sun
};
enum class Legs { Trousers, Shorts, Tights, StripedTights };
enum class Shoes { Sneakers, Boots, Slippers };
enum class Hat {
    None,
    Cap,
    Beanie,
    PompomBeanie,
    Crown,
    Wizard,
    Witch,
    TopHat,
    Cowboy,
    Headband,
    Helmet,
    Bandana,
    Chef,
    Party,
    Santa,
    Viking,
    Halo,
    Horns,
    BunnyEars,
    CatEars,
    Tiara,
    Bow,
    FlowerCrown,
    Beret,
    SailorCap,
    Goggles,
    Antenna,
    Sunhat,
    NurseCap,
    Fedora,
};
enum class Face {
    None,
    Glasses,
    Sunglasses,
    StarGlasses,
    Eyepatch,
    NinjaMask,
    HeroMask,
    Monocle,
    HeartGlasses
};
enum class Neck { None, Scarf, BowTie, Medal, Tie, Neckerchief, Ribbon };
enum class Back {
    None,
    Cape,
    Backpack,
    AngelWings,
    BatWings,
    FairyWings,
    Jetpack,
    FlameWings,
    IceWings
};

struct Outfit {
    std::string title;
    Rgb shirt{}, trim{}, pants{}, shoes{};
    Top top = Top::Tee;
    Emblem emblem = Emblem::None;
    bool longSleeves = false;
    Legs legs = Legs::Trousers;
    Shoes shoeStyle = Shoes::Sneakers;
    bool gloves = false;
    Rgb glove{};
    Hat hat = Hat::None;
    Rgb hat1{}, hat2{};
    Face face = Face::None;
    Rgb face1{};
    Neck neck = Neck::None;
    Rgb neck1{};
    Back back = Back::None;
    Rgb back1{}, back2{};
    int hair = 0;  // index into HairPalettes(character)
};

// Flame hair (boy) or crystal hair (girl) colours: base (darkest), body, tips, outline.
struct HairPalette {
    Rgb base, body, tip, line;
};

const std::vector<Outfit>& Outfits(Character c);
const std::vector<HairPalette>& HairPalettes(Character c);

// Skin tone and the character's outline colour.
struct BodyPalette {
    Rgb skin, skinShade, line, blush, iris;
};
const BodyPalette& Body(Character c);

const char* CharacterName(Character c);  // "boy", "girl"
char SkinLetter(Character c);            // 'B', 'G'

// Hats that sit over the top of the head, so the hair under them is drawn cut down.
bool HatCoversHair(Hat h);

}  // namespace ef::skingen
