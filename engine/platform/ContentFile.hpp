#pragma once
// ContentFile: how the loaders read the files that content names, so that a damaged or hostile
// content folder (a modder's, tried with --content) can neither reach outside itself nor make a
// load hang or exhaust memory.
//
//   Resolve  a path written in a content file ("../art/tiles.svg"), relative to the folder of the
//            file that names it, must stay inside the content root: no absolute path, no ".."
//            that climbs out of it, no link that leads out of it.
//   Read     only regular files are read (a device such as /dev/zero, a FIFO or a folder is
//            refused before anything blocks on it), at most a cap per kind of file, and never
//            more bytes than the cap even when the file grows while it is read.
//
// Every message names the file as the caller gave it; callers put their own file and place in
// front ("level_003.tmj: tileset \"a.tsj\": \"/dev/zero\" is not a regular file").
// No function here throws, whatever the path (a name too long for the file system included).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.hpp"

namespace ef {

class ContentFile {
  public:
    // Size caps, in bytes. Each is far above what the game ships and low enough that a parse of
    // a file at the cap stays well within the game's memory.
    static constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
    // Scenes, prefabs, Tiled maps, tilesets and templates, clips, skeletons, solutions, tables.
    // The largest shipped file is a skeleton of 230 KB; a JSON document takes about ten times
    // its size in memory once parsed.
    static constexpr std::uintmax_t kMaxJsonBytes = 8 * kMiB;
    // SVG art (the largest shipped is 17 KB) and XML tables (the translations, 13 KB).
    static constexpr std::uintmax_t kMaxSvgBytes = 4 * kMiB;
    static constexpr std::uintmax_t kMaxXmlBytes = 4 * kMiB;
    // PNG images.
    static constexpr std::uintmax_t kMaxImageBytes = 16 * kMiB;
    // Sounds: six minutes of 44.1 kHz 16-bit stereo (the music tracks ship at 2 MB).
    static constexpr std::uintmax_t kMaxSoundBytes = 64 * kMiB;

    // JSON nesting (arrays and objects inside each other): the shipped files nest at most 15
    // deep; the parsed tree and the loaders that walk it stay far from the stack's end.
    static constexpr int kMaxJsonDepth = 128;

    // The file's bytes: a regular file (links followed) of at most maxBytes.
    static Result<std::string> Read(const std::filesystem::path& file, std::uintmax_t maxBytes);
    // The same checks without reading, for files another library opens (the audio decoder).
    static Status Check(const std::filesystem::path& file, std::uintmax_t maxBytes);

    // `written` relative to `dir`, normalised ("dir/../art/a.svg" -> "art/a.svg"), or an error
    // when it is absolute or leads outside `root` (lexically, or through a link). An empty
    // `written` gives an empty path; an empty `root` checks nothing (a developer's file that
    // lies outside the content folder, see RootFor). The result keeps the form of `dir` (relative
    // stays relative), so it opens from the current directory as before.
    static Result<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                 const std::filesystem::path& dir,
                                                 std::string_view written);
    // Whether `path` lies inside `root`, lexically and with links resolved.
    static bool Inside(const std::filesystem::path& root, const std::filesystem::path& path);
    // The folder a file's relative paths must stay in: the content root when the file lies in
    // it. A file outside it (a test fixture, an editor export in a temporary folder) was named
    // by a developer, not by content, and may name what it likes: the empty path.
    static std::filesystem::path RootFor(const std::filesystem::path& file);

    // A JSON text whose arrays and objects nest deeper than maxDepth (outside strings) is
    // refused before it is parsed: "nests deeper than 128 levels (at byte 4096)".
    static Status CheckJsonNesting(std::string_view text, int maxDepth = kMaxJsonDepth);
};

}  // namespace ef
