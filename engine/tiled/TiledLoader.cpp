/*
 * Turns the JSON text of an orthogonal Tiled map into a TiledMap, or into an error message that
 * says where the problem is. A Loader reads the map's size first, since the coordinate limits
 * derive from it, then the tilesets, then the layers with their objects, and last cross-checks
 * tile ids and object references. Fields wraps a JSON object for typed reads and keeps the first
 * problem, so a parser can read several keys and test once. Running totals in the Loader bound
 * tiles, layers, objects and points over the whole map.
 */
#include "engine/tiled/TiledLoader.hpp"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/ContentFile.hpp"

namespace ef {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Limits far beyond any real level (the shipped maps are at most 57 x 15 tiles with 60 objects),
// so that a damaged map is refused before it costs seconds or hundreds of megabytes.
constexpr int kMaxMapSide = 1024;                               // tiles
// 1048576 tiles, which is a full layer of 1024 x 1024. At four bytes a tile that is 4 MiB of
// decoded data.
constexpr std::int64_t kMaxLayerTiles = std::int64_t{1} << 20;  // one layer
// Room for two layers of the largest size, 2 x 1048576 = 2097152, or for many ordinary ones.
// ParseTileData adds a layer's count to the running total before it decodes the layer's data.
constexpr std::int64_t kMaxMapTiles = std::int64_t{1} << 21;    // all tile layers together
constexpr int kMaxTileSide = 4096;                              // pixels
constexpr int kMaxImageSide = 16384;  // pixels, of a tileset or tile image
// ParseLayers and ParseLayer call each other once per level, so this also bounds the stack they
// use.
constexpr int kMaxGroupDepth = 64;
// Groups count as layers here, whatever depth they sit at.
constexpr std::size_t kMaxLayers = 1024;
constexpr std::size_t kMaxObjects = 4096;      // in the whole map
constexpr std::size_t kMaxShapePoints = 1024;  // of one polygon or polyline
// The limit per shape alone would let 4096 objects hold 4096 x 1024 = 4194304 points; this total
// is reached by 64 shapes of full size.
constexpr std::size_t kMaxMapPoints = 65536;   // of every polygon and polyline together
// A template instance is measured twice, its own list and its template's list apart, so the merged
// set may be larger than this.
constexpr std::size_t kMaxProperties = 256;    // of one map, layer, tileset, tile or object
constexpr double kMaxRotation = 360;           // degrees, either way
// Global ids share their 32 bits with the four flag bits.
constexpr std::int64_t kGidLimit = std::int64_t{1} << 28;

// Names the JSON type for an error message. Signed and unsigned integers are one kind to a reader,
// while a float is "a number", so 2.5 in an integer field reads as "must be an integer, found a
// number".
std::string Describe(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

// The value as it reads in the file, cut short for a message.
std::string Quote(const Json& v) {
    // Containers are only described: dumping one could recurse as deep as the file nests.
    if (v.is_array() || v.is_object()) return Describe(v);
    // The cut counts bytes: a string of 41 or more keeps its first 37 and gets "..." after the
    // closing quote. It may split a multi-byte UTF-8 character, which is why dump is told to
    // replace invalid bytes; its default handling throws.
    if (v.is_string() && v.get_ref<const std::string&>().size() > 40) {
        const Json head = v.get_ref<const std::string&>().substr(0, 37);
        return head.dump(-1, ' ', false, Json::error_handler_t::replace) + "...";
    }
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Looks at this object alone, unlike Fields::Get, which may go on to a template. The pointer leads
// into `object`, so it must not outlive that value.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The library stores a parsed non-negative integer as unsigned and a negative one as signed, so
// both are taken. A float gives nullopt even when it is whole, such as 3.0.
std::optional<std::int64_t> AsInt64(const Json& v) {
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        // Values from 2^63 up are clamped instead of wrapping to a negative number, so the
        // callers' range checks still see something too large.
        if (u > std::uint64_t{INT64_MAX}) return std::int64_t{INT64_MAX};
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

// Accepts the full unsigned range, because a flag bit at the top makes a valid cell large: a
// flipped tile can be 2147483650. A value past 4294967295 is refused and not truncated, which
// would turn it into some other tile.
std::optional<std::uint32_t> AsRawGid(const Json& v) {
    const std::optional<std::int64_t> i = AsInt64(v);
    if (!i || *i < 0 || *i > std::int64_t{UINT32_MAX}) return std::nullopt;
    return static_cast<std::uint32_t>(*i);
}

// Separates the tile's number from its flag bits, so that later lookups compare plain ids:
// 0x80000002 becomes gid 2 and flags 0x80000000.
TiledCell SplitGid(std::uint32_t raw) {
    return {raw & ~kTiledFlagMask, raw & kTiledFlagMask};
}

// Maps, external tilesets and templates come through here and so share one size limit. On failure
// `out` keeps its old value, and the caller puts its own context in front of the message.
Status ReadFile(const fs::path& path, std::string& out) {
    Result<std::string> text = ContentFile::Read(path, ContentFile::kMaxJsonBytes);
    if (!text) return Fail(text.error());
    out = text.take();
    return {};
}

// Success promises that `out` is a JSON object, which lets callers hand it to Fields without a
// test of their own. `where` opens the messages, so one function serves maps, tilesets and
// templates.
Status ParseJson(std::string_view text, const std::string& where, Json& out) {
    // Nesting is tested on the raw text before the parser builds a tree, so a file that nests too
    // deep is refused while it is still plain text.
    if (Status s = ContentFile::CheckJsonNesting(text); !s)
        return Fail(fmt::format("{}: {}", where, s.error()));
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where.
        if (const auto close = message.find("] ");
            message.starts_with("[") && close != message.npos) {
            message = message.substr(close + 2);
        }
        return Fail(fmt::format("{}: not valid JSON: {}", where, message));
    }
    if (!out.is_object())
        return Fail(fmt::format("{}: expected a JSON object, found {}", where, Describe(out)));
    return {};
}

// Reads the fields of one JSON object, remembering the first problem. A template instance reads
// its own keys first and its template's object for the keys it does not override.
class Fields {
  public:
    // Required turns a missing key into a problem; Optional leaves the caller's default in place.
    // A key that is present with the wrong type is a problem either way.
    enum Need { Required, Optional };

    // Keeps a reference and a raw pointer, so both JSON values must outlive this object. `where`
    // is copied and may be a temporary.
    Fields(const Json& object, std::string where, const Json* fallback = nullptr)
        : object_(object), fallback_(fallback), where_(std::move(where)) {}

    const std::string& Where() const { return where_; }
    bool Ok() const { return !failed_; }
    // Meaningful once Ok() is false; until then the message is empty.
    Error Failure() const { return Fail(error_); }

    // The object's own key wins even when its value is null, since presence decides and not
    // content. Null comes back when neither object has the key.
    const Json* Get(const char* key) const {
        if (auto it = object_.find(key); it != object_.end()) return &*it;
        if (fallback_) {
            if (auto it = fallback_->find(key); it != fallback_->end()) return &*it;
        }
        return nullptr;
    }

    // Answers false so that a reader can record and return in one expression. Later problems are
    // dropped, because they may merely follow from the first one.
    bool Problem(std::string what) {
        if (!failed_) {
            failed_ = true;
            error_ = fmt::format("{}: {}", where_, what);
        }
        return false;
    }

    // Optional fields keep out's current value when missing.
    bool Int(const char* key, int& out, Need need, int min = INT_MIN, int max = INT_MAX) {
        const Json* v = Get(key);
        // For an optional key the left side is true and Problem is not called; for a required one
        // the problem is recorded and its false becomes the result. The other scalar readers use
        // the same idiom.
        if (!v) return need == Optional || Problem(fmt::format("missing \"{}\"", key));
        const std::optional<std::int64_t> i = AsInt64(*v);
        if (!i)
            return Problem(fmt::format("\"{}\" must be an integer, found {}", key, Describe(*v)));
        if (*i < min || *i > max) {
            // Without an upper bound of its own the field gets a message that leaves out the huge
            // INT_MAX. With 1 .. 1024, a width of 0 reads "must be between 1 and 1024, found 0".
            if (max == INT_MAX) {
                return Problem(fmt::format("\"{}\" must be at least {}, found {}", key, min, *i));
            }
            return Problem(
                fmt::format("\"{}\" must be between {} and {}, found {}", key, min, max, *i));
        }
        out = static_cast<int>(*i);
        return true;
    }

    bool Number(const char* key, double& out, Need need) {
        const Json* v = Get(key);
        if (!v) return need == Optional || Problem(fmt::format("missing \"{}\"", key));
        if (!v->is_number())
            return Problem(fmt::format("\"{}\" must be a number, found {}", key, Describe(*v)));
        const double d = v->get<double>();
        if (!std::isfinite(d)) return Problem(fmt::format("\"{}\" is out of range", key));
        out = d;
        return true;
    }

    // A number within [min, max] (inclusive); `unit` ends the message ("px", "deg").
    bool Number(const char* key, double& out, Need need, double min, double max, const char* unit) {
        // Starts from the current value, so a missing optional key sends the default through the
        // range test too: defaults must lie inside the range. `out` is written after the test, so
        // a refused value does not reach it.
        double d = out;
        if (!Number(key, d, need)) return false;
        if (d < min || d > max)
            return Problem(
                fmt::format("\"{}\" is {}, outside {} .. {} {}", key, d, min, max, unit));
        out = d;
        return true;
    }

    bool Bool(const char* key, bool& out, Need need) {
        const Json* v = Get(key);
        if (!v) return need == Optional || Problem(fmt::format("missing \"{}\"", key));
        if (!v->is_boolean())
            return Problem(
                fmt::format("\"{}\" must be true or false, found {}", key, Describe(*v)));
        out = v->get<bool>();
        return true;
    }

    bool String(const char* key, std::string& out, Need need) {
        const Json* v = Get(key);
        if (!v) return need == Optional || Problem(fmt::format("missing \"{}\"", key));
        if (!v->is_string())
            return Problem(fmt::format("\"{}\" must be a string, found {}", key, Describe(*v)));
        out = v->get<std::string>();
        return true;
    }

    // An array or object field; null when missing and optional.
    const Json* Array(const char* key, Need need) { return Container(key, need, true); }
    const Json* Object(const char* key, Need need) { return Container(key, need, false); }

  private:
    // Null has two meanings: an optional key that is absent, or a problem that was just recorded.
    // Callers must test Ok() before they take null for absent. A pointer leads into the JSON tree
    // and needs that tree alive.
    const Json* Container(const char* key, Need need, bool array) {
        const Json* v = Get(key);
        if (!v) {
            if (need == Required) Problem(fmt::format("missing \"{}\"", key));
            return nullptr;
        }
        if (array ? !v->is_array() : !v->is_object()) {
            Problem(fmt::format("\"{}\" must be {}, found {}", key,
                                array ? "an array" : "an object", Describe(*v)));
            return nullptr;
        }
        return v;
    }

    const Json& object_;
    const Json* fallback_;
    std::string where_;
    bool failed_ = false;
    std::string error_;
};

// Answers false and leaves `out` alone for a character that is not a hexadecimal digit; 'C' and
// 'c' both give 12.
bool HexDigit(char c, int& out) {
    if (c >= '0' && c <= '9')
        out = c - '0';
    else if (c >= 'a' && c <= 'f')
        out = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        out = c - 'A' + 10;
    else
        return false;
    return true;
}

// "#AARRGGBB" or "#RRGGBB"; Tiled writes "" for a colour left unset, read as transparent.
std::optional<TiledColor> ParseColor(std::string_view text) {
    if (text.empty()) return TiledColor{0, 0, 0, 0};
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Held in the order of the text: alpha, red, green, blue. Alpha is opaque unless the text
    // supplies it.
    std::uint8_t bytes[4] = {255, 0, 0, 0};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int hi = 0, lo = 0;
        if (!HexDigit(text[1 + 2 * i], hi) || !HexDigit(text[2 + 2 * i], lo)) return std::nullopt;
        // Fills from the right end. "#FF8000" has 3 pairs, which land in bytes 1 to 3 and leave
        // alpha at 255; "#80FF8000" has 4, which start at byte 0 and make alpha 128.
        bytes[i + 4 - count] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    // Alpha comes first in the text but last in TiledColor.
    return TiledColor{bytes[1], bytes[2], bytes[3], bytes[0]};
}

// Collects six bits per character and emits a byte when eight are ready. "TWFu" gives the values
// 19, 22, 5 and 46: after two of them the buffer holds 12 bits, 1238, whose top eight are 77, 'M';
// the rest yield "an". White space is skipped, and the closing '=' signs may be left out.
std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return std::nullopt;
        if (padding) return std::nullopt;  // data after the padding
        // Bits already emitted stay in the buffer and drift out at the top of its 32. `bits`
        // counts the low ones still waiting, and the mask below cuts away the old ones.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // The leftover is 0, 2, 4 or 6 bits. 2 or 4 are filler after a last group of three or two
    // characters; 6 means that the last group had a single character.
    if (bits >= 6) return std::nullopt;  // a lone sixth of a byte cannot come from an encoder
    return out;
}

// Inflates zlib or gzip data into at most limit + 1 bytes, so that a stream longer than the
// layer shows as too long instead of filling memory. Nullopt when the data is not valid.
std::optional<std::string> Inflate(const std::string& input, bool gzip, std::size_t limit) {
    z_stream zs{};
    // 15 is the largest window and makes zlib expect its own header; adding 16 makes it expect a
    // gzip header instead. The zeroed z_stream selects zlib's default allocator.
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) return std::nullopt;
    // The extra byte tells an exact fit from an overrun: for a layer of 24 bytes there is room for
    // 25, and a result of 25 fails the caller's size check.
    std::string out(limit + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // One call with Z_FINISH is enough, because the whole input and the whole output buffer are
    // handed over at once.
    const int rc = inflate(&zs, Z_FINISH);
    const bool full = zs.avail_out == 0;
    out.resize(zs.total_out);
    inflateEnd(&zs);
    // Input that breaks off leaves room in the buffer without reaching Z_STREAM_END, and gives
    // nullopt. A stream that ends properly but too soon comes back short, and the caller's
    // comparison of sizes reports it.
    if (rc == Z_STREAM_END || full) return out;
    return std::nullopt;
}

// A parsed object template, kept for as long as the Loader. `object` is a copy, since the file's
// JSON tree is gone after LoadTemplate, and `dir` is the folder that file properties inside the
// template start from. The tileset fields count when hasTileset is set.
struct Template {
    Json object;
    fs::path dir;
    bool hasTileset = false;
    // Start of the template's own numbering: its gid minus this is the tile's index within the
    // tileset.
    int tilesetFirstGid = 0;
    fs::path tilesetSource;  // resolved
};

// What a layer inherits from the groups around it, already combined over the levels, so a child
// looks at its direct parent alone. The default value stands for the top level: no path, visible
// and fully opaque.
struct GroupState {
    std::string path;
    bool visible = true;
    double opacity = 1;
    TiledPoint offset;
};

// Serves one map: Load moves the result out and the totals are not reset, so a second map needs a
// new Loader. The methods build map_ in place and stop at the first failure, in which case Load
// returns the error and the half-built map is dropped.
class Loader {
  public:
    Loader(fs::path baseDir, std::string mapName, fs::path root)
        : baseDir_(std::move(baseDir)), name_(std::move(mapName)), root_(std::move(root)) {}

    Result<TiledMap> Load(std::string_view text);

  private:
    Status ParseTilesetRef(const Json& ref, std::size_t index);
    Status ParseTileset(const Json& object, const std::string& where, const fs::path& dir,
                        TiledTileset& ts);
    Status ParseProperties(const Json* array, const std::string& where, const fs::path& dir,
                           TiledProperties& out);
    Status ParseLayers(const Json& array, const GroupState& parent, int depth);
    Status ParseLayer(const Json& json, std::size_t index, const GroupState& parent, int depth);
    Status ParseLayerAttributes(Fields& f, const GroupState& parent, std::string& type,
                                TiledLayer& layer);
    Status ParseTileData(Fields& f, TiledLayer& layer);
    Status ParseObjectLayer(Fields& f, TiledLayer& layer);
    Status ParseObject(const Json& json, const std::string& layerWhere, std::size_t index,
                       TiledObject& out);
    Status ParsePoints(const Json& points, const char* key, const std::string& where,
                       std::vector<TiledPoint>& out);
    Status ParseObjectShape(Fields& f, const Json& json, const Template* tmpl,
                            const std::string& templateSource, TiledObject& out);
    Status RebaseTemplateTile(const std::string& where, const Template& tmpl,
                              const std::string& templateSource, TiledObject& out) const;
    Status ParseObjectProperties(const Json& json, const std::string& where, const Template* tmpl,
                                 const std::string& templateSource, TiledObject& out);
    Result<const Template*> LoadTemplate(const std::string& written, const std::string& where);
    Status CheckTiles() const;
    Status CheckObjects() const;

    std::string At(std::string_view place) const { return fmt::format("{}: {}", name_, place); }
    // `written` (the value of `key`) resolved against `dir`; it must stay inside the root.
    Status ResolvePath(const fs::path& dir, const std::string& written, const std::string& where,
                       const char* key, fs::path& out) const;
    // Map coordinates must lie on the map or within its own size around it; relative ones
    // (sizes, polygon points, layer offsets) within three times its size.
    double ExtentX() const { return double(map_.width) * map_.tileWidth; }
    double ExtentY() const { return double(map_.height) * map_.tileHeight; }
    // For 20 x 10 tiles of 16 px the extents are 320 and 160, so relative values may reach 960.
    // The sizes in map_ must have been read before the limits are used.
    double ExtentMax() const { return 3 * std::max(ExtentX(), ExtentY()); }

    fs::path baseDir_;
    std::string name_;
    fs::path root_;
    TiledMap map_;
    // Keyed by resolved path. ParseObject works with a pointer to an entry, which holds because
    // std::map leaves its entries in place when others are added.
    std::map<fs::path, Template> templates_;
    std::int64_t mapTiles_ = 0;
    std::size_t layerCount_ = 0, objectCount_ = 0, pointCount_ = 0;
};

// `dir` is the folder of the file that wrote the path, which differs between a map, an external
// tileset and a template. The resolver's error continues a sentence that begins with the key.
Status Loader::ResolvePath(const fs::path& dir, const std::string& written,
                           const std::string& where, const char* key, fs::path& out) const {
    Result<fs::path> resolved = ContentFile::Resolve(root_, dir, written);
    if (!resolved) return Fail(fmt::format("{}: {} {}", where, key, resolved.error()));
    out = resolved.take();
    return {};
}

Result<TiledMap> Loader::Load(std::string_view text) {
    Json root;
    if (Status s = ParseJson(text, name_, root); !s) return Fail(s.error());
    Fields f(root, name_);
    map_.name = name_;

    // A file without a "type" key is taken for a map; one that names another kind, such as a
    // tileset, is refused with that kind in the message.
    std::string type = "map";
    if (!f.String("type", type, Fields::Optional)) return f.Failure();
    if (type != "map") return Fail(At(fmt::format("is a \"{}\" file, not a map", type)));
    std::string orientation;
    if (!f.String("orientation", orientation, Fields::Required)) return f.Failure();
    if (orientation != "orthogonal") {
        return Fail(At(fmt::format("orientation \"{}\" is not supported (only orthogonal maps)",
                                   orientation)));
    }
    bool infinite = false;
    if (!f.Bool("infinite", infinite, Fields::Optional)) return f.Failure();
    if (infinite) {
        return Fail(
            At("infinite maps are not supported; untick \"Infinite\" in the map properties"));
    }
    // These reads go on after a problem, and the Ok() test below reports the first. The minimum of
    // 1 rules out a map without area, whose coordinate limits would all be zero.
    f.Int("width", map_.width, Fields::Required, 1, kMaxMapSide);
    f.Int("height", map_.height, Fields::Required, 1, kMaxMapSide);
    f.Int("tilewidth", map_.tileWidth, Fields::Required, 1, kMaxTileSide);
    f.Int("tileheight", map_.tileHeight, Fields::Required, 1, kMaxTileSide);
    f.String("class", map_.className, Fields::Optional);
    const Json* tilesets = f.Array("tilesets", Fields::Optional);
    const Json* layers = f.Array("layers", Fields::Required);
    if (!f.Ok()) return f.Failure();
    if (Status s = ParseProperties(f.Get("properties"), name_, baseDir_, map_.properties); !s) {
        return Fail(s.error());
    }

    if (tilesets) {
        for (std::size_t i = 0; i < tilesets->size(); ++i) {
            if (Status s = ParseTilesetRef((*tilesets)[i], i); !s) return Fail(s.error());
        }
    }
    // Once the sets are sorted by first id, one that overlaps a later set also overlaps its direct
    // neighbour, so the loop below need not compare the others. Sets with equal first ids keep
    // their file order.
    std::stable_sort(
        map_.tilesets.begin(), map_.tilesets.end(),
        [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 0; i + 1 < map_.tilesets.size(); ++i) {
        const TiledTileset& a = map_.tilesets[i];
        const TiledTileset& b = map_.tilesets[i + 1];
        // GidEnd is one past the last id. A set with ids 1 to 8 ends at 9, so a neighbour that
        // starts at 9 is accepted and one that starts at 8 is not.
        if (a.GidEnd() > b.firstGid) {
            return Fail(At(fmt::format(
                "tileset \"{}\" (firstgid {}) overlaps tileset \"{}\" (tile ids {} to {})", b.name,
                b.firstGid, a.name, a.firstGid, a.GidEnd() - 1)));
        }
    }
    // After the overlap test the last set reaches highest, so testing it covers the others. An id
    // from the limit up would run into the flag bits.
    if (!map_.tilesets.empty() && map_.tilesets.back().GidEnd() > kGidLimit) {
        return Fail(At(fmt::format("tileset \"{}\" reaches past the largest tile id {}",
                                   map_.tilesets.back().name, kGidLimit - 1)));
    }

    // Needs the tilesets in their final state, because a tile inherited from a template is
    // renumbered against them while its object is read.
    if (Status s = ParseLayers(*layers, GroupState{}, 0); !s) return Fail(s.error());
    if (Status s = CheckTiles(); !s) return Fail(s.error());
    if (Status s = CheckObjects(); !s) return Fail(s.error());
    return std::move(map_);
}

// Reads one entry of the map's "tilesets". The first id belongs to the map and is taken from this
// entry in both cases; the definition comes from the entry itself or from the file it points to.
Status Loader::ParseTilesetRef(const Json& ref, std::size_t index) {
    const std::string where = At(fmt::format("tileset {}", index + 1));
    if (!ref.is_object())
        return Fail(fmt::format("{}: expected an object, found {}", where, Describe(ref)));
    Fields f(ref, where);
    TiledTileset ts;
    std::string source;
    f.Int("firstgid", ts.firstGid, Fields::Required, 1, int(kGidLimit - 1));
    f.String("source", source, Fields::Optional);
    if (!f.Ok()) return f.Failure();

    // An embedded tileset is its own definition, so the same JSON object is read once more as a
    // tileset, with paths that start at the map's folder.
    if (source.empty()) {
        std::string name;
        // The name is read ahead of the rest so that messages can call the set by it; without one
        // they fall back to its place in the list.
        Fields named(ref, where);
        if (!named.String("name", name, Fields::Optional)) return named.Failure();
        const std::string embeddedWhere =
            name.empty() ? where : At(fmt::format("tileset \"{}\"", name));
        if (Status s = ParseTileset(ref, embeddedWhere, baseDir_, ts); !s) return s;
    } else {
        const std::string externalWhere = At(fmt::format("tileset \"{}\"", source));
        if (Status s = ResolvePath(baseDir_, source, where, "source", ts.source); !s) return s;
        std::string text;
        if (Status s = ReadFile(ts.source, text); !s) {
            return Fail(fmt::format("{}: {}", externalWhere, s.error()));
        }
        Json object;
        if (Status s = ParseJson(text, externalWhere, object); !s) return s;
        // Paths in an external tileset start at that file's folder, not at the map's. A firstgid
        // inside the file is not looked at.
        if (Status s = ParseTileset(object, externalWhere, ts.source.parent_path(), ts); !s)
            return s;
    }
    map_.tilesets.push_back(std::move(ts));
    return {};
}

// Fills `ts` from an embedded or external definition and leaves firstGid and source as the caller
// set them.
Status Loader::ParseTileset(const Json& object, const std::string& where, const fs::path& dir,
                            TiledTileset& ts) {
    Fields f(object, where);
    std::string type = "tileset";
    std::string image;
    f.String("type", type, Fields::Optional);
    f.String("name", ts.name, Fields::Optional);
    f.Int("tilewidth", ts.tileWidth, Fields::Required, 1, kMaxTileSide);
    f.Int("tileheight", ts.tileHeight, Fields::Required, 1, kMaxTileSide);
    // A count of 0 is accepted. The largest firstgid and count add up to 268435455 + 268435456 =
    // 536870911, which still fits an int.
    f.Int("tilecount", ts.tileCount, Fields::Required, 0, int(kGidLimit));
    f.Int("columns", ts.columns, Fields::Required, 0);
    f.Int("margin", ts.margin, Fields::Optional, 0);
    f.Int("spacing", ts.spacing, Fields::Optional, 0);
    f.String("image", image, Fields::Optional);
    f.Int("imagewidth", ts.imageWidth, Fields::Optional, 0, kMaxImageSide);
    f.Int("imageheight", ts.imageHeight, Fields::Optional, 0, kMaxImageSide);
    f.String("class", ts.className, Fields::Optional);
    const Json* tiles = f.Array("tiles", Fields::Optional);
    if (!f.Ok()) return f.Failure();
    if (type != "tileset")
        return Fail(fmt::format("{}: is a \"{}\" file, not a tileset", where, type));
    if (Status s = ResolvePath(dir, image, where, "image", ts.image); !s) return s;
    if (Status s = ParseProperties(f.Get("properties"), where, dir, ts.properties); !s) return s;

    if (tiles) {
        for (const Json& t : *tiles) {
            if (!t.is_object()) {
                return Fail(
                    fmt::format("{}: \"tiles\" must hold objects, found {}", where, Describe(t)));
            }
            TiledTile tile;
            // Two readers share this entry: the id must be known before the second can name the
            // tile in its messages.
            Fields tf(t, where);
            if (!tf.Int("id", tile.id, Fields::Required, 0, int(kGidLimit))) return tf.Failure();
            Fields tileFields(t, fmt::format("{}: tile {}", where, tile.id));
            std::string tileImage;
            tileFields.String("class", tile.className, Fields::Optional);
            // Tiled has written a tile's class under either key, depending on its version, so
            // "type" is tried when "class" is missing or empty.
            if (tile.className.empty()) tileFields.String("type", tile.className, Fields::Optional);
            tileFields.String("image", tileImage, Fields::Optional);
            tileFields.Int("imagewidth", tile.imageWidth, Fields::Optional, 0, kMaxImageSide);
            tileFields.Int("imageheight", tile.imageHeight, Fields::Optional, 0, kMaxImageSide);
            if (!tileFields.Ok()) return tileFields.Failure();
            // An image collection may have gaps in its ids, for instance 0, 1 and 7 in a set of
            // three, so its count says nothing about the highest id.
            if (!ts.IsImageCollection() && tile.id >= ts.tileCount) {
                return Fail(fmt::format("{}: tile {} is outside the tileset's {} tiles", where,
                                        tile.id, ts.tileCount));
            }
            if (Status s = ResolvePath(dir, tileImage, tileFields.Where(), "image", tile.image); !s)
                return s;
            if (Status s = ParseProperties(tileFields.Get("properties"), tileFields.Where(), dir,
                                           tile.properties);
                !s) {
                return s;
            }
            // The editor writes bare {"id": n} entries for tiles with nothing of their own.
            const bool bare =
                tile.className.empty() && tile.image.empty() && tile.properties.Empty();
            if (!bare) ts.tiles.push_back(std::move(tile));
        }
    }
    // Sorting puts duplicates side by side for the test below, and the stored list stays in id
    // order. Bare entries were dropped before and take no part in the test.
    std::sort(ts.tiles.begin(), ts.tiles.end(),
              [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    for (std::size_t i = 0; i + 1 < ts.tiles.size(); ++i) {
        if (ts.tiles[i].id == ts.tiles[i + 1].id) {
            return Fail(fmt::format("{}: tile {} is listed twice", where, ts.tiles[i].id));
        }
    }
    return {};
}

Status Loader::ParseProperties(const Json* array, const std::string& where, const fs::path& dir,
                               TiledProperties& out) {
    // `where` stays with the list as its context, from which CheckObjects later names the owner.
    // It is set ahead of the early return, so an owner without properties has it too.
    out = TiledProperties(where);
    if (!array) return {};
    if (!array->is_array()) {
        return Fail(
            fmt::format("{}: \"properties\" must be an array, found {}", where, Describe(*array)));
    }
    if (array->size() > kMaxProperties)
        return Fail(fmt::format("{}: {} properties are more than the {} one owner may have", where,
                                array->size(), kMaxProperties));
    std::set<std::string> seen;
    for (const Json& p : *array) {
        if (!p.is_object()) {
            return Fail(
                fmt::format("{}: \"properties\" must hold objects, found {}", where, Describe(p)));
        }
        TiledProperty property;
        Fields named(p, where);
        if (!named.String("name", property.name, Fields::Required)) return named.Failure();
        const std::string here = fmt::format("{}: property \"{}\"", where, property.name);
        Fields f(p, here);
        std::string type = "string";
        f.String("type", type, Fields::Optional);
        f.String("propertytype", property.propertyType, Fields::Optional);
        const Json* value = f.Get("value");
        if (!f.Ok()) return f.Failure();
        // Equal names in one list are refused, since one value would have to displace the other.
        // An object that overrides its template's property does not clash here, because the two
        // lists come in separate calls.
        if (!seen.insert(property.name).second) return Fail(fmt::format("{} appears twice", here));
        if (type == "class") {
            return Fail(
                fmt::format("{} is a class property, which this loader does not support; "
                            "use properties of the basic types",
                            here));
        }
        if (!value) return Fail(fmt::format("{}: missing \"value\"", here));
        // Shows the declared type beside the actual value, as in: property "speed" is declared int
        // but holds "fast".
        const auto mismatch = [&] {
            return Fail(fmt::format("{} is declared {} but holds {}", here, type, Quote(*value)));
        };
        if (type == "bool") {
            if (!value->is_boolean()) return mismatch();
            property.type = TiledPropertyType::Bool;
            property.value = value->get<bool>();
        } else if (type == "int") {
            const std::optional<std::int64_t> i = AsInt64(*value);
            // Refuses 2.5, the float 2.0 and also 3000000000, which does not fit an int.
            if (!i || *i < INT_MIN || *i > INT_MAX) return mismatch();
            property.type = TiledPropertyType::Int;
            property.value = static_cast<int>(*i);
        } else if (type == "float") {
            // Whole numbers pass too, since a float property of 2 may be written as a plain 2.
            if (!value->is_number() || !std::isfinite(value->get<double>())) return mismatch();
            property.type = TiledPropertyType::Float;
            property.value = value->get<double>();
        } else if (type == "string") {
            if (!value->is_string()) return mismatch();
            property.type = TiledPropertyType::String;
            property.value = value->get<std::string>();
        } else if (type == "color") {
            std::optional<TiledColor> color;
            // A value that is not a string leaves `color` unset and so ends in the same mismatch
            // as a malformed colour.
            if (value->is_string()) color = ParseColor(value->get_ref<const std::string&>());
            if (!color) return mismatch();
            property.type = TiledPropertyType::Color;
            property.value = *color;
        } else if (type == "file") {
            if (!value->is_string()) return mismatch();
            property.type = TiledPropertyType::File;
            fs::path file;
            // Starts from the folder of the file that holds the property, which the caller passes
            // as `dir`.
            if (Status s = ResolvePath(dir, value->get<std::string>(), here, "file", file); !s)
                return s;
            property.value = std::move(file);
        } else if (type == "object") {
            const std::optional<std::int64_t> i = AsInt64(*value);
            // The object may stand in a layer that has not been read yet, so the id is tested for
            // its range here and for its existence in CheckObjects. 0 refers to no object.
            if (!i || *i < 0 || *i > INT_MAX) return mismatch();
            property.type = TiledPropertyType::Object;
            property.value = TiledObjectRef{static_cast<int>(*i)};
        } else {
            // An unknown type stops the load instead of passing through as text, so users of the
            // map meet just the types handled above.
            return Fail(fmt::format("{} has unknown type \"{}\"", here, type));
        }
        out.Set(std::move(property));
    }
    return {};
}

Status Loader::ParseLayers(const Json& array, const GroupState& parent, int depth) {
    // The top-level list has depth 0 and a list inside one group has depth 1, so 64 levels of
    // groups are accepted and a list at depth 65 is not. `parent` is the group that holds the
    // refused list.
    if (depth > kMaxGroupDepth) {
        return Fail(At(fmt::format("layer \"{}\": groups are nested deeper than {} levels",
                                   parent.path, kMaxGroupDepth)));
    }
    for (std::size_t i = 0; i < array.size(); ++i) {
        const Json& json = array[i];
        if (!json.is_object()) {
            return Fail(At(fmt::format(
                "{}\"layers\" must hold objects, found {}",
                parent.path.empty() ? "" : "layer \"" + parent.path + "\": ", Describe(json))));
        }
        if (Status s = ParseLayer(json, i, parent, depth); !s) return s;
    }
    return {};
}

// One layer of any kind; a group's children follow it in the map's layer list.
Status Loader::ParseLayer(const Json& json, std::size_t index, const GroupState& parent,
                          int depth) {
    if (++layerCount_ > kMaxLayers)
        return Fail(At(fmt::format("the map has more than {} layers", kMaxLayers)));
    TiledLayer layer;
    Fields named(json, At(parent.path.empty()
                              ? fmt::format("layer {}", index + 1)
                              : fmt::format("layer {} of group \"{}\"", index + 1, parent.path)));
    if (!named.String("name", layer.name, Fields::Optional)) return named.Failure();
    // Joins the names of the groups and the layer, such as "world/enemies", and identifies the
    // layer in messages. Uniqueness is not tested, so two layers may share a path.
    layer.path = parent.path.empty() ? layer.name : parent.path + "/" + layer.name;
    Fields f(json, At(fmt::format("layer \"{}\"", layer.path)));
    std::string type;
    if (Status s = ParseLayerAttributes(f, parent, type, layer); !s) return s;

    if (type == "tilelayer") {
        layer.kind = TiledLayerKind::Tile;
        if (Status s = ParseTileData(f, layer); !s) return s;
        map_.layers.push_back(std::move(layer));
    } else if (type == "objectgroup") {
        layer.kind = TiledLayerKind::Object;
        if (Status s = ParseObjectLayer(f, layer); !s) return s;
        map_.layers.push_back(std::move(layer));
    } else if (type == "imagelayer") {
        layer.kind = TiledLayerKind::Image;
        std::string image;
        if (!f.String("image", image, Fields::Optional)) return f.Failure();
        if (Status s = ResolvePath(baseDir_, image, f.Where(), "image", layer.image); !s) return s;
        map_.layers.push_back(std::move(layer));
    } else if (type == "group") {
        layer.kind = TiledLayerKind::Group;
        const Json* children = f.Array("layers", Fields::Optional);
        if (!f.Ok()) return f.Failure();
        // Taken before the move below empties the layer. The values already include the groups
        // further out, as ParseLayerAttributes has combined them. `children` points into the JSON
        // and not into the layer, so it survives the move.
        GroupState group{layer.path, layer.visible, layer.opacity, layer.offset};
        map_.layers.push_back(std::move(layer));
        if (children) {
            if (Status s = ParseLayers(*children, group, depth + 1); !s) return s;
        }
    } else {
        return Fail(fmt::format("{}: unknown layer type \"{}\"", f.Where(), type));
    }
    return {};
}

// What every kind of layer has: its type, id, class, visibility, opacity and offset (combined
// with those of the groups around it) and its properties.
Status Loader::ParseLayerAttributes(Fields& f, const GroupState& parent, std::string& type,
                                    TiledLayer& layer) {
    // Read into a local because the range applies to the layer's own offset, before the groups'
    // offsets are added.
    TiledPoint offset;
    f.String("type", type, Fields::Required);
    f.Int("id", layer.id, Fields::Optional, 0);
    f.String("class", layer.className, Fields::Optional);
    f.Bool("visible", layer.visible, Fields::Optional);
    f.Number("opacity", layer.opacity, Fields::Optional, 0, 1, "");
    f.Number("offsetx", offset.x, Fields::Optional, -ExtentMax(), ExtentMax(), "px");
    f.Number("offsety", offset.y, Fields::Optional, -ExtentMax(), ExtentMax(), "px");
    if (!f.Ok()) return f.Failure();
    // A hidden group hides its content, opacities multiply and offsets add up. In a group with
    // opacity 0.5 and offset 32, a layer with 0.5 and 16 of its own ends at 0.25 and 48.
    layer.visible = layer.visible && parent.visible;
    layer.opacity *= parent.opacity;
    layer.offset = {parent.offset.x + offset.x, parent.offset.y + offset.y};
    return ParseProperties(f.Get("properties"), f.Where(), baseDir_, layer.properties);
}

Status Loader::ParseObjectLayer(Fields& f, TiledLayer& layer) {
    const Json* objects = f.Array("objects", Fields::Optional);
    if (!f.Ok()) return f.Failure();
    if (!objects) return {};
    // The total is raised and tested before memory is set aside for the objects.
    objectCount_ += objects->size();
    if (objectCount_ > kMaxObjects)
        return Fail(fmt::format("{}: the map has more than the {} objects a level may hold",
                                f.Where(), kMaxObjects));
    // Sized once and then filled by index, so the reference given to ParseObject stays valid while
    // the object is read.
    layer.objects.resize(objects->size());
    for (std::size_t o = 0; o < objects->size(); ++o) {
        if (Status s = ParseObject((*objects)[o], f.Where(), o, layer.objects[o]); !s) return s;
    }
    return {};
}

// On success the layer has width x height cells, row by row: cell i sits at column i % width and
// row i / width.
Status Loader::ParseTileData(Fields& f, TiledLayer& layer) {
    // Tiled may leave out the "encoding" key for plain arrays, so a missing key means csv.
    std::string encoding = "csv";
    std::string compression;
    f.Int("width", layer.width, Fields::Required, 0, kMaxMapSide);
    f.Int("height", layer.height, Fields::Required, 0, kMaxMapSide);
    f.String("encoding", encoding, Fields::Optional);
    f.String("compression", compression, Fields::Optional);
    const Json* data = f.Get("data");
    if (!f.Ok()) return f.Failure();
    if (!data) return Fail(fmt::format("{}: missing \"data\"", f.Where()));
    // Multiplied in 64 bits, like the totals it is compared with. A side of 0 is allowed and gives
    // a count of 0.
    const std::int64_t count = std::int64_t{layer.width} * layer.height;
    if (count > kMaxLayerTiles) {
        return Fail(fmt::format("{}: {} x {} tiles is more than the {} tiles a layer may hold",
                                f.Where(), layer.width, layer.height, kMaxLayerTiles));
    }
    mapTiles_ += count;
    if (mapTiles_ > kMaxMapTiles) {
        return Fail(fmt::format("{}: the tile layers hold more than the {} tiles a map may hold",
                                f.Where(), kMaxMapTiles));
    }

    if (encoding == "csv") {
        if (!data->is_array()) {
            return Fail(fmt::format("{}: \"data\" must be an array of tile ids, found {}",
                                    f.Where(), Describe(*data)));
        }
        if (std::int64_t(data->size()) != count) {
            return Fail(fmt::format("{}: \"data\" has {} tiles, expected {} ({} x {})", f.Where(),
                                    data->size(), count, layer.width, layer.height));
        }
        layer.cells.reserve(std::size_t(count));
        for (std::size_t i = 0; i < data->size(); ++i) {
            const std::optional<std::uint32_t> raw = AsRawGid((*data)[i]);
            // The message turns the index into a position: in a layer 10 wide, index 23 is (3, 2).
            // The width cannot be 0 here, since the array would then have to be empty and the loop
            // would not run.
            if (!raw) {
                return Fail(fmt::format("{}: tile at ({}, {}) is not a tile id: {}", f.Where(),
                                        i % std::size_t(layer.width), i / std::size_t(layer.width),
                                        Quote((*data)[i])));
            }
            layer.cells.push_back(SplitGid(*raw));
        }
        return {};
    }
    if (encoding != "base64") {
        return Fail(fmt::format("{}: unknown encoding \"{}\" (expected csv or base64)", f.Where(),
                                encoding));
    }
    if (!data->is_string()) {
        return Fail(fmt::format("{}: base64 \"data\" must be a string, found {}", f.Where(),
                                Describe(*data)));
    }
    std::optional<std::string> bytes = DecodeBase64(data->get_ref<const std::string&>());
    if (!bytes) return Fail(fmt::format("{}: \"data\" is not valid base64", f.Where()));
    // Four bytes per tile, so a 3 x 2 layer needs 24. The same number caps Inflate, which keeps a
    // small compressed string from unpacking into far more memory than the layer can use.
    const std::size_t expected = std::size_t(count) * 4;
    if (compression == "zlib" || compression == "gzip") {
        bytes = Inflate(*bytes, compression == "gzip", expected);
        if (!bytes) {
            return Fail(fmt::format("{}: \"data\" is not valid {} data", f.Where(), compression));
        }
    } else if (compression == "zstd") {
        return Fail(
            fmt::format("{}: zstd compression is not supported; save the map with zlib, "
                        "gzip or no compression",
                        f.Where()));
    } else if (!compression.empty()) {
        return Fail(fmt::format("{}: unknown compression \"{}\"", f.Where(), compression));
    }
    // Covers uncompressed data as well. For too much data the message says "more than 24" and not
    // the real size, which is unknown after Inflate because it stops one byte past the limit.
    if (bytes->size() != expected) {
        return Fail(
            fmt::format("{}: tile data holds {}{} bytes, expected {} ({} x {} tiles of 4 bytes)",
                        f.Where(), bytes->size() > expected ? "more than " : "",
                        std::min(bytes->size(), expected), expected, layer.width, layer.height));
    }
    layer.cells.reserve(std::size_t(count));
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
    for (std::size_t i = 0; i < expected; i += 4) {
        // Ids are stored with the low byte first, whatever the byte order of the machine: the
        // bytes 02 00 00 80 give 0x80000002. The casts come before the shifts, as an unsigned char
        // would otherwise become an int and 0x80 shifted by 24 would reach its sign bit.
        const std::uint32_t raw = std::uint32_t(b[i]) | std::uint32_t(b[i + 1]) << 8 |
                                  std::uint32_t(b[i + 2]) << 16 | std::uint32_t(b[i + 3]) << 24;
        layer.cells.push_back(SplitGid(raw));
    }
    return {};
}

// Answers a pointer into the cache, valid while the Loader lives. A failed template is not cached;
// its error ends the load.
Result<const Template*> Loader::LoadTemplate(const std::string& written, const std::string& where) {
    const std::string here = fmt::format("{}: template \"{}\"", where, written);
    fs::path path;
    if (Status s = ResolvePath(baseDir_, written, where, "template", path); !s)
        return Fail(s.error());
    // A template used by a hundred objects is read and parsed once.
    if (auto it = templates_.find(path); it != templates_.end()) return &it->second;
    std::string text;
    if (Status s = ReadFile(path, text); !s) return Fail(fmt::format("{}: {}", here, s.error()));
    Json root;
    if (Status s = ParseJson(text, here, root); !s) return Fail(s.error());
    Fields f(root, here);
    Template t;
    t.dir = path.parent_path();
    std::string type = "template";
    f.String("type", type, Fields::Optional);
    const Json* object = f.Object("object", Fields::Required);
    const Json* tileset = f.Object("tileset", Fields::Optional);
    if (!f.Ok()) return f.Failure();
    if (type != "template")
        return Fail(fmt::format("{}: is a \"{}\" file, not a template", here, type));
    // The fallback in Fields goes one level deep, so the keys of a template behind this one would
    // not be found.
    if (object->contains("template")) {
        return Fail(fmt::format("{}: its object refers to another template", here));
    }
    if (tileset) {
        Fields tf(*tileset, here + ": tileset");
        std::string source;
        tf.Int("firstgid", t.tilesetFirstGid, Fields::Required, 1, int(kGidLimit - 1));
        tf.String("source", source, Fields::Optional);
        if (!tf.Ok()) return tf.Failure();
        // The tile is later matched to one of the map's tilesets by file path, and an embedded
        // tileset has none.
        if (source.empty()) {
            return Fail(fmt::format("{}: its tileset must be an external tileset file", here));
        }
        t.hasTileset = true;
        // Starts from the template's folder, not the map's. The result must equal the path that
        // ParseTilesetRef stored for the map's tileset, or RebaseTemplateTile will not find it.
        if (Status s = ResolvePath(t.dir, source, here + ": tileset", "source", t.tilesetSource);
            !s)
            return Fail(s.error());
    }
    t.object = *object;
    return &templates_.emplace(path, std::move(t)).first->second;
}

Status Loader::ParseObject(const Json& json, const std::string& layerWhere, std::size_t index,
                           TiledObject& out) {
    const std::string indexWhere = fmt::format("{}: object at index {}", layerWhere, index);
    if (!json.is_object())
        return Fail(fmt::format("{}: expected an object, found {}", indexWhere, Describe(json)));
    // No template stands behind this reader, so the id must be written in the object itself. An id
    // inherited from the template would be the same for its instances, and CheckObjects refuses an
    // id used twice.
    Fields own(json, indexWhere);
    std::string templateSource;
    own.Int("id", out.id, Fields::Required, 1);
    own.String("template", templateSource, Fields::Optional);
    if (!own.Ok()) return own.Failure();

    const Template* tmpl = nullptr;
    if (!templateSource.empty()) {
        Result<const Template*> loaded =
            LoadTemplate(templateSource, At(fmt::format("object {}", out.id)));
        if (!loaded) return Fail(loaded.error());
        tmpl = *loaded;
        // Joined to the map's folder and normalized as text, without a look at the disk.
        out.templatePath = (baseDir_ / templateSource).lexically_normal();
    }
    // The name may be inherited; messages then show the template's name beside the object's own
    // id.
    Fields named(json, indexWhere, tmpl ? &tmpl->object : nullptr);
    if (!named.String("name", out.name, Fields::Optional)) return named.Failure();
    const std::string where = out.name.empty()
                                  ? At(fmt::format("object {}", out.id))
                                  : At(fmt::format("object {} (\"{}\")", out.id, out.name));

    Fields f(json, where, tmpl ? &tmpl->object : nullptr);
    if (Status s = ParseObjectShape(f, json, tmpl, templateSource, out); !s) return s;
    return ParseObjectProperties(json, where, tmpl, templateSource, out);
}

// The vertices of a polygon or polyline, relative to the object's position.
Status Loader::ParsePoints(const Json& points, const char* key, const std::string& where,
                           std::vector<TiledPoint>& out) {
    // The shape's own limit is tested first, then the map's total, both before memory is reserved.
    if (points.size() > kMaxShapePoints)
        return Fail(fmt::format("{}: {} has {} points, more than the {} a shape may have", where,
                                key, points.size(), kMaxShapePoints));
    pointCount_ += points.size();
    if (pointCount_ > kMaxMapPoints)
        return Fail(fmt::format("{}: the map's shapes have more than {} points in all", where,
                                kMaxMapPoints));
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string here = fmt::format("{}: {} point {}", where, key, i + 1);
        if (!points[i].is_object()) {
            return Fail(fmt::format("{}: expected an object, found {}", here, Describe(points[i])));
        }
        Fields pf(points[i], here);
        TiledPoint p;
        pf.Number("x", p.x, Fields::Required, -ExtentMax(), ExtentMax(), "px");
        pf.Number("y", p.y, Fields::Required, -ExtentMax(), ExtentMax(), "px");
        if (!pf.Ok()) return pf.Failure();
        out.push_back(p);
    }
    return {};
}

// Class, placement and what kind of object it is: a tile, an ellipse, a point, a polygon or
// polyline, a text, or else a rectangle.
Status Loader::ParseObjectShape(Fields& f, const Json& json, const Template* tmpl,
                                const std::string& templateSource, TiledObject& out) {
    bool ellipse = false, point = false;
    f.String("class", out.className, Fields::Optional);
    // Both keys may be answered by the template, like the other fields read through `f`.
    if (out.className.empty()) f.String("type", out.className, Fields::Optional);
    // An object may lie up to one map size outside the map: with a width of 320 px, x runs from
    // -320 to 640.
    f.Number("x", out.position.x, Fields::Optional, -ExtentX(), 2 * ExtentX(), "px");
    f.Number("y", out.position.y, Fields::Optional, -ExtentY(), 2 * ExtentY(), "px");
    f.Number("width", out.size.x, Fields::Optional, 0, ExtentMax(), "px");
    f.Number("height", out.size.y, Fields::Optional, 0, ExtentMax(), "px");
    f.Number("rotation", out.rotation, Fields::Optional, -kMaxRotation, kMaxRotation, "deg");
    f.Bool("visible", out.visible, Fields::Optional);
    f.Bool("ellipse", ellipse, Fields::Optional);
    f.Bool("point", point, Fields::Optional);
    const Json* polygon = f.Array("polygon", Fields::Optional);
    const Json* polyline = f.Array("polyline", Fields::Optional);
    if (!f.Ok()) return f.Failure();

    const std::string& where = f.Where();
    // The tests form a ranking: a gid decides first, then ellipse, point, polygon, polyline and
    // text, so an object with several of these keys gets the first kind. The shape may come from
    // the template while the object itself gives little more than its position.
    if (const Json* gid = f.Get("gid")) {
        const std::optional<std::uint32_t> raw = AsRawGid(*gid);
        if (!raw) return Fail(fmt::format("{}: \"gid\" is not a tile id: {}", where, Quote(*gid)));
        out.kind = TiledObjectKind::Tile;
        out.tile = SplitGid(*raw);
        // A gid written in the object is already in the map's numbering. One inherited from the
        // template counts from the template's own tileset and must be converted, except 0, which
        // names no tile.
        const bool fromTemplate = tmpl && !json.contains("gid");
        if (fromTemplate && out.tile.gid != 0)
            return RebaseTemplateTile(where, *tmpl, templateSource, out);
    } else if (ellipse) {
        out.kind = TiledObjectKind::Ellipse;
    } else if (point) {
        out.kind = TiledObjectKind::Point;
    } else if (polygon || polyline) {
        out.kind = polygon ? TiledObjectKind::Polygon : TiledObjectKind::Polyline;
        return ParsePoints(polygon ? *polygon : *polyline, polygon ? "polygon" : "polyline", where,
                           out.points);
    } else if (f.Get("text")) {
        // The presence of the key decides; its content is not read here.
        out.kind = TiledObjectKind::Text;
    }
    return {};
}

// The template numbers its tile within its own tileset; find that tileset in the map.
Status Loader::RebaseTemplateTile(const std::string& where, const Template& tmpl,
                                  const std::string& templateSource, TiledObject& out) const {
    const std::string here = fmt::format("{}: template \"{}\"", where, templateSource);
    if (!tmpl.hasTileset) return Fail(fmt::format("{}: its tile object names no tileset", here));
    auto ts = std::find_if(map_.tilesets.begin(), map_.tilesets.end(),
                           [&](const TiledTileset& t) { return t.source == tmpl.tilesetSource; });
    if (ts == map_.tilesets.end()) {
        return Fail(fmt::format("{}: its tileset \"{}\" is not one of the map's tilesets", here,
                                tmpl.tilesetSource.string()));
    }
    // With a template firstgid of 1, gid 5 means index 4; if the map gives that tileset firstgid
    // 101, the tile becomes 105. In 64 bits a gid below the template's firstgid comes out negative
    // and is refused, instead of wrapping to a huge unsigned number.
    const std::int64_t local = std::int64_t{out.tile.gid} - tmpl.tilesetFirstGid;
    // The upper bound is the id limit. Whether the new id falls within a tileset is tested by
    // CheckTiles, once the layers are read.
    if (local < 0 || std::int64_t{ts->firstGid} + local >= kGidLimit) {
        return Fail(fmt::format("{}: tile id {} is outside its tileset", here, out.tile.gid));
    }
    // Replaces the number alone; the flip flags that SplitGid set aside stay as the template has
    // them.
    out.tile.gid = static_cast<std::uint32_t>(ts->firstGid + local);
    return {};
}

// The template's properties first, then the object's own, which win.
Status Loader::ParseObjectProperties(const Json& json, const std::string& where,
                                     const Template* tmpl, const std::string& templateSource,
                                     TiledObject& out) {
    // Built with the object's own description, so later messages name this object and not its
    // template.
    out.properties = TiledProperties(where);
    if (tmpl) {
        TiledProperties inherited;
        // The two lists are read apart and straight from the JSON. Through Fields the object's
        // list would hide the template's list as a whole, and in one joined list an overridden
        // name would count as a duplicate. File values of the template also need its own folder.
        if (Status s = ParseProperties(Find(tmpl->object, "properties"),
                                       fmt::format("{}: template \"{}\"", where, templateSource),
                                       tmpl->dir, inherited);
            !s) {
            return s;
        }
        for (const TiledProperty& p : inherited.All()) out.properties.Set(p);
    }
    TiledProperties overrides;
    if (Status s = ParseProperties(Find(json, "properties"), where, baseDir_, overrides); !s)
        return s;
    // If the template has speed 5 and hp 3 and the object has speed 8, the result is speed 8 and
    // hp 3.
    for (const TiledProperty& p : overrides.All()) out.properties.Set(p);
    return {};
}

// Runs on ids whose flags are split off. 0 is an empty cell and is skipped; the other ids must
// resolve to a tileset, so a map that loads has no tile id without an owner.
Status Loader::CheckTiles() const {
    for (const TiledLayer& layer : map_.layers) {
        for (std::size_t i = 0; i < layer.cells.size(); ++i) {
            const TiledCell cell = layer.cells[i];
            // A layer that has cells has a width above 0, so the divisions in the message are
            // defined.
            if (cell.gid != 0 && !map_.ResolveGid(cell.gid)) {
                return Fail(At(fmt::format(
                    "layer \"{}\": tile id {} at ({}, {}) is outside every tileset", layer.path,
                    cell.gid, i % std::size_t(layer.width), i / std::size_t(layer.width))));
            }
        }
        for (const TiledObject& object : layer.objects) {
            if (object.kind == TiledObjectKind::Tile && object.tile.gid != 0 &&
                !map_.ResolveGid(object.tile.gid)) {
                // The context of the properties is the object's description from ParseObject, so
                // the message can name the object without building that text again.
                return Fail(fmt::format("{}: tile id {} is outside every tileset",
                                        object.properties.Context(), object.tile.gid));
            }
        }
    }
    return {};
}

// Works in two passes: the ids of the whole map are gathered first, since a property may name an
// object in a later layer. Ids must be unique across the layers, not just within one.
Status Loader::CheckObjects() const {
    std::set<int> ids;
    for (const TiledLayer& layer : map_.layers) {
        for (const TiledObject& object : layer.objects) {
            if (!ids.insert(object.id).second) {
                return Fail(At(fmt::format("object id {} is used twice (again in layer \"{}\")",
                                           object.id, layer.path)));
            }
        }
    }
    const auto check = [&](const TiledProperties& properties) -> Status {
        for (const TiledProperty& p : properties.All()) {
            if (p.type != TiledPropertyType::Object) continue;
            // std::get throws when the variant holds another type. The test above rules that out,
            // because ParseProperties stores a TiledObjectRef together with the Object type.
            const int id = std::get<TiledObjectRef>(p.value).id;
            if (id != 0 && !ids.contains(id)) {
                return Fail(
                    fmt::format("{}: property \"{}\" names object {}, which the map does not have",
                                properties.Context(), p.name, id));
            }
        }
        return {};
    };
    if (Status s = check(map_.properties); !s) return s;
    for (const TiledLayer& layer : map_.layers) {
        if (Status s = check(layer.properties); !s) return s;
        for (const TiledObject& object : layer.objects) {
            if (Status s = check(object.properties); !s) return s;
        }
    }
    return {};
}

}  // namespace

Result<TiledMap> LoadMapFromString(std::string_view json,
                                   const std::filesystem::path& basePathForRelativeFiles,
                                   std::string_view nameForMessages,
                                   const std::filesystem::path& root) {
    // An empty root means that the caller has not chosen one, so it is derived from the base
    // folder; a given root is used as it is.
    const fs::path inside =
        root.empty() ? ContentFile::RootFor(basePathForRelativeFiles / "map") : root;
    // The Loader is a temporary, so its cached templates and totals end with this map.
    return Loader(basePathForRelativeFiles, std::string(nameForMessages), inside).Load(json);
}

// Messages open with the file's name without its folder, for a failed read as well as for a
// problem in the content. Relative paths in the map start from the folder the map is in.
Result<TiledMap> LoadMap(const std::filesystem::path& path, const std::filesystem::path& root) {
    const std::string name = path.filename().string();
    std::string text;
    if (Status s = ReadFile(path, text); !s) return Fail(fmt::format("{}: {}", name, s.error()));
    return LoadMapFromString(text, path.parent_path(), name, root);
}

}  // namespace ef
