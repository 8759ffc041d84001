/*
 * Picks a font file through fontconfig in two passes: installed fonts of the preferred family that
 * cover zh-cn, then, if none qualifies, whichever installed fonts cover it. Both passes keep the
 * lowest path and face index, so the order in which fontconfig lists fonts does not matter.
 * Results are copied into FontFile before the fontconfig objects are destroyed.
 */
#include "engine/render/FontLocator.hpp"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <string>

namespace ef {
namespace {

const FcChar8* const kLang = reinterpret_cast<const FcChar8*>("zh-cn");

// Demands an exact language match: a font listing Chinese for another territory alone yields
// FcLangDifferentTerritory and is turned down.
bool CoversChinese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch && langs &&
           FcLangSetHasLang(langs, kLang) == FcLangEqual;
}

// The strings belong to the pattern, so they are copied here to outlive the font set. A property
// the pattern lacks keeps its default.
FontFile Describe(FcPattern* font) {
    FontFile f;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
        f.path = reinterpret_cast<char*>(file);
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        f.family = reinterpret_cast<char*>(family);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) f.faceIndex = index;
    return f;
}

// A font may carry several family names, such as translated ones, so each index is tried until
// fontconfig reports no more.
bool HasFamily(FcPattern* font, std::string_view wanted) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (strncasecmp(reinterpret_cast<char*>(family), wanted.data(), wanted.size()) == 0 &&
            family[wanted.size()] == 0)
            return true;
    return false;
}

}  // namespace

Result<FontFile> FontLocator::FindChineseFont(std::string_view preferredFamily) {
    if (!FcInit()) return Fail("fontconfig did not start");
    FcConfig* config = FcConfigGetCurrent();

    if (!preferredFamily.empty()) {
        FcPattern* wanted = FcPatternCreate();
        // A string_view need not end in a zero byte, which fontconfig's C strings require.
        const std::string family(preferredFamily);
        FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // Listed fonts carry just the properties named here; without FC_LANG, CoversChinese would
        // reject them all.
        FcObjectSet* props = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_INDEX, FC_LANG, nullptr);
        FcFontSet* found = FcFontList(config, wanted, props);
        FontFile best;
        if (found)
            for (int i = 0; i < found->nfont; ++i) {
                FcPattern* font = found->fonts[i];
                if (!HasFamily(font, preferredFamily) || !CoversChinese(font)) continue;
                FontFile f = Describe(font);
                // Face 0 of a.ttc beats face 1 of a.ttc, and both beat b.ttf in the same folder.
                if (best.path.empty() || f.path < best.path ||
                    (f.path == best.path && f.faceIndex < best.faceIndex))
                    best = f;
            }
        if (found) FcFontSetDestroy(found);
        FcObjectSetDestroy(props);
        FcPatternDestroy(wanted);
        if (!best.path.empty()) {
            // Describe took the font's first family name, which may be another of its names;
            // report the one asked for.
            best.family = family;
            return best;
        }
    }

    FcPattern* any = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, kLang);
    // The pattern stores its own copy of the language set, hence the separate destroy below.
    FcPatternAddLangSet(any, FC_LANG, langs);
    FcObjectSet* props = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_INDEX, FC_LANG, nullptr);
    FcFontSet* found = FcFontList(config, any, props);
    FontFile best;
    if (found)
        for (int i = 0; i < found->nfont; ++i) {
            FontFile f = Describe(found->fonts[i]);
            if (best.path.empty() || f.path < best.path ||
                (f.path == best.path && f.faceIndex < best.faceIndex))
                best = f;
        }
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(props);
    FcLangSetDestroy(langs);
    FcPatternDestroy(any);
    if (best.path.empty())
        return Fail("no installed font covers Chinese (zh-cn); install fonts-wqy-microhei");
    return best;
}

}  // namespace ef

// fontconfig keeps (and, in 2.14, partly leaks) the configuration it parses on first use for
// the life of the process; that is not ours to free. Weak, so a program may supply its own list.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
