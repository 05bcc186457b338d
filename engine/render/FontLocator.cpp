/*
 * Picks a font file by asking fontconfig for the faces that cover zh-cn, ranking them and matching
 * their family names against the caller's list. Library loads fontconfig on first use and keeps
 * the result. ListChinese runs the query anew for each Find and copies what it needs into
 * Candidates, so nothing of fontconfig's memory outlives the call. If the library cannot be used,
 * that list is empty and Find tests fixed paths instead.
 */
#include "engine/render/FontLocator.h"

#include "engine/Log.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The little of fontconfig's interface used here, declared by hand so the build needs no fontconfig
// headers; these layouts and calls have been fixed since fontconfig 2.0.
struct FcConfig;
struct FcPattern;
struct FcObjectSet;
// Read straight from memory that fontconfig returns, so the order and types of the fields must
// stay as they are. The first nfont entries of fonts are valid.
struct FcFontSet {
    int nfont;
    int sfont;
    FcPattern** fonts;
};
using FcChar8 = unsigned char;
constexpr int kFcResultMatch = 0;

struct Fontconfig {
    void* lib = nullptr;
    FcConfig* (*initLoadConfigAndFonts)() = nullptr;
    FcPattern* (*nameParse)(const FcChar8*) = nullptr;
    FcObjectSet* (*objectSetBuild)(const char*, ...) = nullptr;
    FcFontSet* (*fontList)(FcConfig*, FcPattern*, FcObjectSet*) = nullptr;
    int (*patternGetString)(const FcPattern*, const char*, int, FcChar8**) = nullptr;
    int (*patternGetInteger)(const FcPattern*, const char*, int, int*) = nullptr;
    void (*fontSetDestroy)(FcFontSet*) = nullptr;
    void (*objectSetDestroy)(FcObjectSet*) = nullptr;
    void (*patternDestroy)(FcPattern*) = nullptr;
    void (*configDestroy)(FcConfig*) = nullptr;

    // The other pointers may be called only when this is true; after a partial load some are set
    // but point into a closed library.
    bool ok() const { return lib != nullptr; }
};

template <class F>
bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const Fontconfig& Library() {
    // Runs once, and a failed load is remembered too, so it is not tried again in this process.
    // After a full load the library stays open, because the pointers lead into it.
    static const Fontconfig fc = [] {
        Fontconfig f;
        void* lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return f;
        // The chain stops at the first name that does not resolve; one missing function makes the
        // whole library count as absent.
        const bool all = Bind(lib, "FcInitLoadConfigAndFonts", f.initLoadConfigAndFonts) &&
                         Bind(lib, "FcNameParse", f.nameParse) && Bind(lib, "FcObjectSetBuild", f.objectSetBuild) &&
                         Bind(lib, "FcFontList", f.fontList) && Bind(lib, "FcPatternGetString", f.patternGetString) &&
                         Bind(lib, "FcPatternGetInteger", f.patternGetInteger) &&
                         Bind(lib, "FcFontSetDestroy", f.fontSetDestroy) &&
                         Bind(lib, "FcObjectSetDestroy", f.objectSetDestroy) &&
                         Bind(lib, "FcPatternDestroy", f.patternDestroy) && Bind(lib, "FcConfigDestroy", f.configDestroy);
        if (all) f.lib = lib;
        else dlclose(lib);
        return f;
    }();
    return fc;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Candidate {
    FontLocator::Found found;
    std::vector<std::string> families; // lower case, every name the font gives
    bool regular = false;
    bool mono = false;
};

std::vector<Candidate> ListChinese() {
    std::vector<Candidate> out;
    const Fontconfig& fc = Library();
    if (!fc.ok()) return out;
    FcConfig* config = fc.initLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = fc.nameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    // The list names the properties the returned patterns will carry, so a property read in the
    // loop below must be named here. The end marker is cast because a variadic call needs a real
    // null pointer there.
    FcObjectSet* objects = fc.objectSetBuild("file", "index", "family", "style", static_cast<char*>(nullptr));
    if (FcFontSet* set = pattern && objects ? fc.fontList(config, pattern, objects) : nullptr) {
        for (int i = 0; i < set->nfont; ++i) {
            const FcPattern* p = set->fonts[i];
            FcChar8* file = nullptr;
            if (fc.patternGetString(p, "file", 0, &file) != kFcResultMatch || !file) continue;
            Candidate c;
            c.found.path = reinterpret_cast<const char*>(file);
            int index = 0;
            // A face without an index keeps 0, the first face of its file.
            if (fc.patternGetInteger(p, "index", 0, &index) == kFcResultMatch) c.found.faceIndex = index;
            FcChar8* family = nullptr;
            // A font can carry several family names, for instance in different languages. The loop
            // asks for name 0, 1, 2 and so on until there is no match; the first is the one
            // reported, while all of them can be matched.
            for (int n = 0; fc.patternGetString(p, "family", n, &family) == kFcResultMatch && family; ++n) {
                if (n == 0) c.found.family = reinterpret_cast<const char*>(family);
                c.families.push_back(Lower(reinterpret_cast<const char*>(family)));
            }
            FcChar8* style = nullptr;
            if (fc.patternGetString(p, "style", 0, &style) == kFcResultMatch && style) {
                const std::string s = Lower(reinterpret_cast<const char*>(style));
                c.regular = s == "regular" || s == "book" || s == "normal";
            }
            for (const auto& f : c.families)
                if (f.find("mono") != std::string::npos) c.mono = true;
            out.push_back(std::move(c));
        }
        // The file, family and style strings belong to the set, so they had to be copied into the
        // candidate before this.
        fc.fontSetDestroy(set);
    }
    if (objects) fc.objectSetDestroy(objects);
    if (pattern) fc.patternDestroy(pattern);
    fc.configDestroy(config);
    // Regular, proportional faces first, and a stable order whatever the catalogue's.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        // A regular proportional face comes before a regular mono one, and both come before a bold
        // one. Faces of one collection share a path and keep the order they were listed in.
        if (a.regular != b.regular) return a.regular;
        if (a.mono != b.mono) return !a.mono;
        return a.found.path < b.found.path;
    });
    return out;
}

struct KnownPath {
    const char* family;
    const char* path;
};
// Where Debian and its relatives put the two fonts the game is made for.
constexpr KnownPath kKnownPaths[] = {
    {"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    {"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

} // namespace

const std::vector<std::string>& FontLocator::PreferredFamilies() {
    static const std::vector<std::string> families{"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC",
                                                   "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"};
    return families;
}

bool FontLocator::FontconfigAvailable() { return Library().ok(); }

std::optional<FontLocator::Found> FontLocator::Find(const std::vector<std::string>& families, bool allowAnyChinese) {
    const auto listed = ListChinese();
    // The order of the wishes outranks the order of the list: with the first and second family
    // both installed, the first wins even if the second sorts ahead. Names must match whole, apart
    // from ASCII case, so "Noto Sans CJK" does not find "Noto Sans CJK SC". Among the faces of one
    // family the sort above decides.
    for (const auto& wanted : families) {
        const std::string w = Lower(wanted);
        for (const auto& c : listed)
            if (std::find(c.families.begin(), c.families.end(), w) != c.families.end()) return c.found;
    }
    // The fixed paths are tested only without fontconfig; when it works but knows none of the
    // families, they are skipped.
    if (!FontconfigAvailable()) {
        Log::Warn("render: fontconfig (libfontconfig.so.1) is not available; looking in the usual folders");
        for (const auto& wanted : families)
            for (const auto& k : kKnownPaths) {
                // With an error code, a path that cannot be examined counts as not there instead
                // of throwing.
                std::error_code ec;
                if (Lower(k.family) == Lower(wanted) && std::filesystem::is_regular_file(k.path, ec))
                    return Found{k.path, 0, k.family};
            }
    }
    // The front is the best-ranked face. Without fontconfig the list is empty, so this choice
    // cannot apply.
    if (allowAnyChinese && !listed.empty()) return listed.front().found;
    return std::nullopt;
}

} // namespace engine
