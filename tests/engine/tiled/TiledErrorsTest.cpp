// Broken maps: each case damages one thing in a small valid map and checks that loading fails
// with a message naming the file and the place in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/tiled/TiledLoader.hpp"

namespace {

using Json = nlohmann::json;
// The path comes from a macro that must be defined when this is compiled. It serves both as the
// base for relative tileset, image and template paths and, in Load, as the folder those paths may
// not leave.
const std::filesystem::path kFixtures = EF_TILED_FIXTURES;

// 6 x 4 tiles, one embedded 4-tile tileset, a tile layer and an object layer with a door.
Json SmallMap() {
    return Json::parse(R"({
      "type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 6, "height": 4, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 4,
                    "columns": 2, "image": "t.png", "imagewidth": 32, "imageheight": 32,
                    "tiles": [{"id": 1, "properties": [{"name": "p", "type": "float", "value": 0.5}]}]}],
      "layers": [
        {"type": "tilelayer", "name": "Terrain", "width": 6, "height": 4,
         "data": [1, 2, 3, 4, 0, 0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0,  1, 1, 1, 1, 1, 1]},
        {"type": "objectgroup", "name": "Things", "objects": [
          {"id": 12, "name": "Door", "type": "Door", "x": 0, "y": 0, "width": 16, "height": 16,
           "properties": [{"name": "open", "type": "bool", "value": false},
                          {"name": "target", "type": "object", "value": 12}]}]}]
    })");
}

// Returns a reference into m, so writing through it damages the map itself. The non-const
// operator[] of the JSON library adds a missing key, which lets cases set "encoding" or "opacity"
// although the small map has neither. It assumes that the tile layer stays first in "layers".
Json& Terrain(Json& m) {
    return m["layers"][0];
}
Json& Door(Json& m) {
    return m["layers"][1]["objects"][0];
}
// Index 0 is the bool "open" and index 1 the object reference "target". Assigning to the result
// replaces the whole property. An index past the end would quietly grow the array with nulls
// rather than fail, so keep i within the two entries.
Json& DoorProperty(Json& m, int i) {
    return Door(m)["properties"][i];
}

// Goes through text with dump(), so a damaged value takes the same route as a file's contents,
// parsing included. The name "m.tmj" is what the expected messages start with; no such file has to
// exist.
ef::Result<ef::TiledMap> Load(const Json& m) {
    // As if the fixture folder were the content folder: paths must stay inside it.
    return ef::LoadMapFromString(m.dump(), kFixtures, "m.tmj", kFixtures);
}

// Guards the other cases: if the undamaged map failed to load, a refusal would say nothing about
// the damage that was done to it.
TEST(TiledErrors, TheSmallMapLoads) {
    ef::Result<ef::TiledMap> loaded = Load(SmallMap());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->layers.size(), 2u);
}

TEST(TiledErrors, MalformedTextNamesTheFileAndPosition) {
    // These are raw strings because malformed text cannot be held in a Json value. The first one
    // is 12 characters long and stops after a comma, so the error is reported at column 13, just
    // past the end. The second is valid JSON with the wrong kind of root, which gets a message of
    // its own.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"width\": 3,", "m.tmj: not valid JSON: parse error at line 1, column 13"},
        {"[1, 2]", "m.tmj: expected a JSON object, found an array"},
        {"", "m.tmj: not valid JSON"},
    };
    for (const auto& c : cases) {
        ef::Result<ef::TiledMap> loaded = ef::LoadMapFromString(c.text, kFixtures, "m.tmj");
        ASSERT_FALSE(loaded.ok()) << c.text;
        EXPECT_NE(loaded.error().find(c.expected), std::string::npos)
            << "text: " << c.text << "\nmessage: " << loaded.error();
    }
}

// One row of a table test: the loop builds a small map, applies the damage and looks for the
// expected text in the error.
struct BrokenCase {
    // Printed when a case fails, since the rows share one loop and the failing line alone would
    // not tell them apart.
    const char* what;
    // Edits the map in place and should break one thing only; with two faults, the message would
    // depend on which check the loader runs first.
    std::function<void(Json&)> damage;
    const char* expected;  // a substring of the message
};

TEST(TiledErrors, EveryDamageGivesAPreciseMessage) {
    // Tile positions in the messages are (column, row) from zero, so index 2 * 6 + 4 = 16 is (4,
    // 2) and index 7 is (1, 1). The flipped case sets the top bit beside id 5, and the message
    // must show 5 without the flag, one past the last valid id. Ids inside a tileset start at
    // zero, so with 4 tiles the id 4 is already outside.
    const BrokenCase cases[] = {
        // The map itself.
        {"tileset file as map", [](Json& m) { m["type"] = "tileset"; },
         "m.tmj: is a \"tileset\" file, not a map"},
        {"isometric", [](Json& m) { m["orientation"] = "isometric"; },
         "m.tmj: orientation \"isometric\" is not supported (only orthogonal maps)"},
        {"infinite", [](Json& m) { m["infinite"] = true; },
         "m.tmj: infinite maps are not supported"},
        {"width type", [](Json& m) { m["width"] = "6"; },
         "m.tmj: \"width\" must be an integer, found a string"},
        {"no tile height", [](Json& m) { m.erase("tileheight"); }, "m.tmj: missing \"tileheight\""},
        {"zero tile width", [](Json& m) { m["tilewidth"] = 0; },
         "m.tmj: \"tilewidth\" must be between 1 and 4096, found 0"},
        {"layers not array", [](Json& m) { m["layers"] = Json::object(); },
         "m.tmj: \"layers\" must be an array, found an object"},

        // Tile layers.
        {"tile outside every tileset", [](Json& m) { Terrain(m)["data"][2 * 6 + 4] = 999; },
         "m.tmj: layer \"Terrain\": tile id 999 at (4, 2) is outside every tileset"},
        {"flipped tile outside", [](Json& m) { Terrain(m)["data"][0] = 0x80000000u | 5u; },
         "m.tmj: layer \"Terrain\": tile id 5 at (0, 0) is outside every tileset"},
        {"too few tiles", [](Json& m) { Terrain(m)["data"].erase(0); },
         "m.tmj: layer \"Terrain\": \"data\" has 23 tiles, expected 24 (6 x 4)"},
        {"tile not a number", [](Json& m) { Terrain(m)["data"][1] = "x"; },
         "m.tmj: layer \"Terrain\": tile at (1, 0) is not a tile id: \"x\""},
        {"negative tile", [](Json& m) { Terrain(m)["data"][7] = -1; },
         "m.tmj: layer \"Terrain\": tile at (1, 1) is not a tile id: -1"},
        {"bad base64",
         [](Json& m) {
             // Naming an encoding makes the loader read "data" as a string instead of an array.
             // The text has a valid length of four characters, so the asterisk, which is not in
             // the base64 alphabet, is what makes it invalid.
             Terrain(m)["encoding"] = "base64";
             Terrain(m)["data"] = "AQ*A";
         },
         "m.tmj: layer \"Terrain\": \"data\" is not valid base64"},
        {"base64 too short",
         [](Json& m) {
             Terrain(m)["encoding"] = "base64";
             // Eight characters with two of padding decode to 6 - 2 = 4 bytes, enough for one
             // tile. The layer needs 24 tiles of 4 bytes, which is 96, so valid base64 still fails
             // on its size.
             Terrain(m)["data"] = "AQAAAA==";
         },
         "m.tmj: layer \"Terrain\": tile data holds 4 bytes, expected 96 (6 x 4 tiles of 4 bytes)"},
        {"csv data as string", [](Json& m) { Terrain(m)["data"] = "1,2,3"; },
         "m.tmj: layer \"Terrain\": \"data\" must be an array of tile ids, found a string"},
        {"truncated zlib",
         [](Json& m) {
             Terrain(m)["encoding"] = "base64";
             Terrain(m)["compression"] = "zlib";
             // The base64 layer has to pass for this case to reach the decompressor, so the
             // expected message blames zlib and not base64.
             Terrain(m)["data"] = "eJxjYKAtAAAA";
         },
         "m.tmj: layer \"Terrain\": \"data\" is not valid zlib data"},
        {"zlib holding too much",
         [](Json& m) {
             Terrain(m)["encoding"] = "base64";
             Terrain(m)["compression"] = "zlib";
             // The message gives the limit of 96 and says "more than", without the real size of
             // 200, so the expected text does not depend on unpacking the whole stream.
             Terrain(m)["data"] = "eJxjYBgeAAAAyAAB";  // 200 bytes
         },
         "m.tmj: layer \"Terrain\": tile data holds more than 96 bytes, expected 96"},
        {"gzip named zlib",
         [](Json& m) {
             Terrain(m)["encoding"] = "base64";
             // The declared name decides how the data is read. A gzip stream under the name zlib
             // must be refused, not detected and accepted, and it gets the same message as damaged
             // zlib data.
             Terrain(m)["compression"] = "zlib";
             Terrain(m)["data"] = "H4sIAAAAAAACA2NgoC0AAK5l9LpgAAAA";
         },
         "m.tmj: layer \"Terrain\": \"data\" is not valid zlib data"},
        {"zstd",
         [](Json& m) {
             Terrain(m)["encoding"] = "base64";
             // The refusal must name the compression itself, so that the reader knows to export
             // with another setting rather than search for damaged data.
             Terrain(m)["compression"] = "zstd";
             Terrain(m)["data"] = "";
         },
         "m.tmj: layer \"Terrain\": zstd compression is not supported"},
        {"huge layer",
         [](Json& m) {
             // Both sizes are over the limit of 1024, and the message names the width. The 24
             // entries in "data" no longer match either, so this also fixes the order: the size
             // range is checked before the tile count.
             Terrain(m)["width"] = 5000;
             Terrain(m)["height"] = 5000;
         },
         "m.tmj: layer \"Terrain\": \"width\" must be between 0 and 1024, found 5000"},
        {"unknown layer type", [](Json& m) { Terrain(m)["type"] = "foo"; },
         "m.tmj: layer \"Terrain\": unknown layer type \"foo\""},
        {"error inside a group",
         [](Json& m) {
             // A copy is damaged and wrapped in a group, which then takes the place of the
             // original layer. The map therefore still has one Terrain, and the message must give
             // its full path, "G/Terrain".
             Json terrain = Terrain(m);
             terrain["data"][0] = 77;
             m["layers"][0] =
                 Json{{"type", "group"}, {"name", "G"}, {"layers", Json::array({terrain})}};
         },
         "m.tmj: layer \"G/Terrain\": tile id 77 at (0, 0) is outside every tileset"},
        {"visible not bool", [](Json& m) { Terrain(m)["visible"] = 1; },
         "m.tmj: layer \"Terrain\": \"visible\" must be true or false, found an integer"},

        // Tilesets.
        {"missing external tileset",
         [](Json& m) {
             // The first id 10 lies clear of the ids 1 to 4 already in use, so the missing file is
             // the only fault and the overlap check has nothing to report. The expected text stops
             // at the opening quote because the full path after it differs between machines.
             m["tilesets"].push_back({{"firstgid", 10}, {"source", "nope.tsj"}});
         },
         "m.tmj: tileset \"nope.tsj\": cannot find \""},
        {"external tileset not JSON",
         [](Json& m) {
             // The error position belongs to the external file, while the message still starts
             // with the map, so the reader can follow the chain from map to tileset to line.
             m["tilesets"].push_back({{"firstgid", 10}, {"source", "broken/not_json.tsj"}});
         },
         "m.tmj: tileset \"broken/not_json.tsj\": not valid JSON: parse error at line 3"},
        {"external tileset field type",
         [](Json& m) {
             m["tilesets"].push_back({{"firstgid", 10}, {"source", "broken/bad_field.tsj"}});
         },
         "m.tmj: tileset \"broken/bad_field.tsj\": \"tilewidth\" must be an integer, found a "
         "string"},
        {"overlapping tilesets",
         [](Json& m) {
             // The copy keeps its 4 tiles, so starting at 3 it covers ids 3 to 6 and shares 3 and
             // 4 with the first tileset. It is renamed so that the message can tell the two apart.
             Json b = m["tilesets"][0];
             b["name"] = "b";
             b["firstgid"] = 3;
             m["tilesets"].push_back(b);
         },
         "m.tmj: tileset \"b\" (firstgid 3) overlaps tileset \"t\" (tile ids 1 to 4)"},
        {"tile property type",
         [](Json& m) { m["tilesets"][0]["tiles"][0]["properties"][0]["value"] = "x"; },
         "m.tmj: tileset \"t\": tile 1: property \"p\" is declared float but holds \"x\""},
        {"atlas tile beyond count", [](Json& m) { m["tilesets"][0]["tiles"][0]["id"] = 4; },
         "m.tmj: tileset \"t\": tile 4 is outside the tileset's 4 tiles"},

        // Objects and properties.
        {"bool holding int", [](Json& m) { DoorProperty(m, 0)["value"] = 3; },
         "m.tmj: object 12 (\"Door\"): property \"open\" is declared bool but holds 3"},
        {"int holding fraction",
         [](Json& m) {
             // The type is changed along with the value, since the property starts as a bool. 1.5
             // must be refused rather than rounded or cut to 1.
             DoorProperty(m, 0)["type"] = "int";
             DoorProperty(m, 0)["value"] = 1.5;
         },
         "m.tmj: object 12 (\"Door\"): property \"open\" is declared int but holds 1.5"},
        {"bad colour",
         [](Json& m) {
             DoorProperty(m, 0)["type"] = "color";
             DoorProperty(m, 0)["value"] = "#12";
         },
         "property \"open\" is declared color but holds \"#12\""},
        {"class property",
         [](Json& m) {
             // The value is an object, as a class property would hold, so it is the declared type
             // that gets refused and not a mismatch between type and value.
             DoorProperty(m, 0)["type"] = "class";
             DoorProperty(m, 0)["value"] = Json::object();
         },
         "m.tmj: object 12 (\"Door\"): property \"open\" is a class property"},
        {"unknown property type", [](Json& m) { DoorProperty(m, 0)["type"] = "vector"; },
         "m.tmj: object 12 (\"Door\"): property \"open\" has unknown type \"vector\""},
        {"property twice", [](Json& m) { Door(m)["properties"].push_back(DoorProperty(m, 0)); },
         "m.tmj: object 12 (\"Door\"): property \"open\" appears twice"},
        {"properties not array", [](Json& m) { Door(m)["properties"] = Json::object(); },
         "m.tmj: object 12 (\"Door\"): \"properties\" must be an array, found an object"},
        {"broken object reference", [](Json& m) { DoorProperty(m, 1)["value"] = 99; },
         "m.tmj: object 12 (\"Door\"): property \"target\" names object 99, which the map does not "
         "have"},
        {"broken map reference",
         [](Json& m) {
             // The small map has no properties of its own, so the list is added whole. The only
             // object id is 12, which makes 7 a dangling reference. The owner is the map itself,
             // so the message goes straight from the file name to the property.
             m["properties"] = Json::parse(R"([{"name":"o","type":"object","value":7}])");
         },
         "m.tmj: property \"o\" names object 7, which the map does not have"},
        {"duplicate object id", [](Json& m) { m["layers"][1]["objects"].push_back(Door(m)); },
         "m.tmj: object id 12 is used twice (again in layer \"Things\")"},
        {"object without id", [](Json& m) { Door(m).erase("id"); },
         "m.tmj: layer \"Things\": object at index 0: missing \"id\""},
        {"object x type", [](Json& m) { Door(m)["x"] = "0"; },
         "m.tmj: object 12 (\"Door\"): \"x\" must be a number, found a string"},
        {"tile object outside", [](Json& m) { Door(m)["gid"] = 50; },
         "m.tmj: object 12 (\"Door\"): tile id 50 is outside every tileset"},
        {"polygon point",
         [](Json& m) { Door(m)["polygon"] = Json::parse(R"([{"x":0,"y":0},{"x":1}])"); },
         "m.tmj: object 12 (\"Door\"): polygon point 2: missing \"y\""},
        {"missing template", [](Json& m) { Door(m)["template"] = "nope.tj"; },
         "m.tmj: object 12: template \"nope.tj\": cannot find \""},
        {"template tileset not in map",
         [](Json& m) {
             // Replaces the whole door, leaving only an id and a template. The name "Rock" in the
             // expected message is not in the map, so it must have been read from the template
             // before the tileset was looked up.
             Door(m) = {{"id", 12}, {"template", "broken/foreign_tileset.tj"}};
         },
         "m.tmj: object 12 (\"Rock\"): template \"broken/foreign_tileset.tj\": its tileset"},
    };
    for (const BrokenCase& c : cases) {
        // Each case starts from a new map, so damage never adds up and rows can be reordered or
        // removed freely.
        Json m = SmallMap();
        c.damage(m);
        ef::Result<ef::TiledMap> loaded = Load(m);
        // Ends the whole test at the first map that loads, because there is then no message to
        // compare. A wrong message is only an EXPECT failure, so the remaining cases still run.
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error().find(c.expected), std::string::npos)
            << c.what << "\nexpected: " << c.expected << "\nmessage:  " << loaded.error();
    }
}

// What a careless modder or a mutation run does to a shipped map: numbers no level would hold,
// paths out of the content folder, and counts that would cost seconds or gigabytes.
TEST(TiledErrors, DamagedNumbersPathsAndCountsAreRefusedWithTheirPlace) {
    // The object limits in these messages follow the map's width of 6 x 16 = 96 px: x may run from
    // -96 to 192, one width before the origin to two after it, and an object may be up to 288,
    // three widths. Changing the size of the small map would change these numbers.
    const BrokenCase cases[] = {
        {"huge x", [](Json& m) { Door(m)["x"] = 1e308; },
         "m.tmj: object 12 (\"Door\"): \"x\" is 1e+308, outside -96 .. 192 px"},
        {"negative width", [](Json& m) { Door(m)["width"] = -1; },
         "m.tmj: object 12 (\"Door\"): \"width\" is -1, outside 0 .. 288 px"},
        {"huge rotation", [](Json& m) { Door(m)["rotation"] = 1e30; },
         "\"rotation\" is 1e+30, outside -360 .. 360 deg"},
        {"opacity", [](Json& m) { Terrain(m)["opacity"] = 2; },
         "m.tmj: layer \"Terrain\": \"opacity\" is 2, outside 0 .. 1"},
        {"huge polygon point",
         [](Json& m) { Door(m)["polygon"] = Json::parse(R"([{"x":0,"y":0},{"x":1e30,"y":0}])"); },
         "m.tmj: object 12 (\"Door\"): polygon point 2: \"x\" is 1e+30"},
        {"a million points",
         [](Json& m) {
             Door(m)["polygon"] = Json::array();
             // Makes 1025 points, one over the limit, so the case also pins the exact boundary at
             // 1024.
             for (int i = 0; i < 1025; ++i) Door(m)["polygon"].push_back({{"x", i}, {"y", 0}});
         },
         "polygon has 1025 points, more than the 1024 a shape may have"},
        {"20000 objects",
         [](Json& m) {
             Json& objects = m["layers"][1]["objects"];
             // 4100 new objects and the door make 4101, just over 4096. The ids run from 100 to
             // 4199 and so never meet the door's 12, which would raise the duplicate id error
             // instead.
             for (int i = 0; i < 4100; ++i) objects.push_back({{"id", 100 + i}});
         },
         "m.tmj: layer \"Things\": the map has more than the 4096 objects a level may hold"},
        {"tileset image climbs out",
         [](Json& m) { m["tilesets"][0]["image"] = "../../../../etc/passwd"; },
         "m.tmj: tileset \"t\": image \"../../../../etc/passwd\" leads outside the content folder"},
        {"tileset image absolute", [](Json& m) { m["tilesets"][0]["image"] = "/dev/zero"; },
         "m.tmj: tileset \"t\": image \"/dev/zero\" is an absolute path"},
        {"tileset source absolute",
         [](Json& m) {
             // Replacing the whole entry removes the name, so the message falls back to a number,
             // "tileset 1", to say which one is meant.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "/dev/urandom"}};
         },
         "m.tmj: tileset 1: source \"/dev/urandom\" is an absolute path"},
        {"file property climbs out",
         [](Json& m) {
             DoorProperty(m, 0) = {{"name", "f"}, {"type", "file"}, {"value", "../../x"}};
         },
         "m.tmj: object 12 (\"Door\"): property \"f\": file \"../../x\" leads outside"},
        {"template absolute", [](Json& m) { Door(m)["template"] = "/etc/passwd"; },
         "m.tmj: object 12: template \"/etc/passwd\" is an absolute path"},
        {"too many properties",
         [](Json& m) {
             // The names p0 to p299 differ, so the duplicate check stays quiet. With the two
             // properties the door already has, the total is the 302 in the message.
             for (int i = 0; i < 300; ++i)
                 Door(m)["properties"].push_back(
                     {{"name", "p" + std::to_string(i)}, {"type", "int"}, {"value", i}});
         },
         "m.tmj: object 12 (\"Door\"): 302 properties are more than the 256 one owner may have"},
    };
    for (const BrokenCase& c : cases) {
        Json m = SmallMap();
        c.damage(m);
        ef::Result<ef::TiledMap> loaded = Load(m);
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error().find(c.expected), std::string::npos)
            << c.what << "\nexpected: " << c.expected << "\nmessage:  " << loaded.error();
    }

    // Nesting that would overflow the parser's stack is refused before it is parsed.
    const std::string deep =
        R"({"type":"map","x":)" + std::string(20000, '[') + std::string(20000, ']') + "}";
    // The brackets are balanced, so the text is well-formed JSON and its depth is what gets it
    // refused. The text is passed directly, without building a Json value that deep first.
    ef::Result<ef::TiledMap> nested = ef::LoadMapFromString(deep, kFixtures, "m.tmj");
    ASSERT_FALSE(nested.ok());
    EXPECT_NE(nested.error().find("m.tmj: nests deeper than 128 levels"), std::string::npos)
        << nested.error();
}

TEST(TiledErrors, AMissingMapFileIsNamed) {
    ef::Result<ef::TiledMap> loaded = ef::LoadMap(kFixtures / "no_such_level.tmj");
    ASSERT_FALSE(loaded.ok());
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // message must open with the bare file name, not with the folder.
    EXPECT_EQ(loaded.error().rfind("no_such_level.tmj: cannot find \"", 0), 0u) << loaded.error();
}

}  // namespace
