/*
 * Loads font files into a fontconfig configuration of its own, files each under several lookup
 * names, and hands out Pango descriptions for them. Files enter through add, called directly or by
 * way of addDirectory and createDefault; has, fileOf and describe all resolve names through find,
 * so they agree on what counts as known. The process-wide registry is built on the first call of
 * fonts, and setFonts swaps it and moves the generation number that tells layouts they are stale.
 */
#include "engine/text/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/display/Node.h"
#include "engine/image/Resources.h"

namespace engine {

namespace {

const char* const kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* const kEmojiFamily = "Noto Color Emoji";
// Makes colour bitmap glyphs (emoji) scale to the asked size instead of keeping their bitmap size.
const char* const kScaleBitmapRules = "/usr/share/fontconfig/conf.avail/10-scale-bitmap-fonts.conf";
const char* const kDebianRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
// The faces the engine itself draws with (fallback face, notices, titles, author lines).
const char* const kEngineFaces[] = {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf"};

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}
std::string stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

bool isFontFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lower-casing lets "A.TTF" pass; the cast is there because tolower is undefined for negative
    // char values.
    for (auto& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// The asset pipeline's table of the names the app uses for each font file ("names": {logical: file}).
std::map<std::string, std::string> namesTable(const std::filesystem::path& file) {
    std::map<std::string, std::string> table;
    std::ifstream in(file);
    // A folder without a table is normal and stays silent; only a table that is present but
    // unusable is reported.
    if (!in) return table;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("names") || !json["names"].is_object()) {
        std::fprintf(stderr, "fonts: %s has no \"names\" table\n", file.c_str());
        return table;
    }
    for (const auto& [name, target] : json["names"].items()) {
        if (target.is_string()) table[name] = target.get<std::string>();
    }
    return table;
}

// Moved by setFonts alone, not when fonts() builds the first registry.
unsigned generation = 1;
std::unique_ptr<FontRegistry>& current() {
    static std::unique_ptr<FontRegistry> registry;
    return registry;
}

}  // namespace

// One loaded file, shared by all the names that lead to it. It owns the description, which is
// freed with the last name.
struct FontRegistry::Face {
    std::string file;
    std::string family;
    PangoFontDescription* description = nullptr;
    ~Face() {
        if (description) pango_font_description_free(description);
    }
};

FontRegistry::FontRegistry() {
    // Starts empty instead of taking the host's configuration, so only files added here can be
    // matched.
    config_ = FcConfigCreate();
    // The FreeType kind is asked for because the PANGO_FC_FONT_MAP casts need a fontconfig-backed
    // map.
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    loadEmoji();
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
    context_ = pango_font_map_create_context(fontMap_);
    // Fixed options, so that line breaks and sizes do not move between scales or machines.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // At Pango's usual 96 dots per inch, 12 points would come out as 16 units; at 72 they stay 12.
    pango_cairo_context_set_resolution(context_, 72);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

FontRegistry::~FontRegistry() {
    faces_.clear();
    // Users are released before what they use: layout, context, font map, then the configuration.
    if (scratch_) g_object_unref(scratch_);
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
    if (config_) FcConfigDestroy(config_);
}

// Every caller gets the same layout, so font, width and text left by the previous one must be set
// again. The registry keeps ownership.
PangoLayout* FontRegistry::scratchLayout() const {
    if (!scratch_) scratch_ = pango_layout_new(context_);
    return scratch_;
}

void FontRegistry::loadEmoji() {
    if (!FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(kScaleBitmapRules), FcFalse)) {
        std::fprintf(stderr, "fonts: cannot load %s; emoji keep their bitmap size\n", kScaleBitmapRules);
    }
    if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(kEmojiFile))) {
        std::fprintf(stderr, "fonts: cannot load the emoji font %s\n", kEmojiFile);
    }
}

// Files are told apart by their path string, so one file spelled two ways is loaded twice. The
// logical name always takes the new face, even if it was in use.
bool FontRegistry::add(const std::string& logicalName, const std::string& file) {
    // A file already loaded under another name only gains the name.
    for (const auto& [name, face] : faces_) {
        if (face->file == file) {
            faces_[logicalName] = face;
            faces_.try_emplace(stem(logicalName), face);
            return true;
        }
    }
    int count = 0;
    // Index 0 describes a .ttc collection by its first face. An unreadable file stops here, before
    // the configuration is touched.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    if (!pattern) {
        std::fprintf(stderr, "fonts: cannot read %s for \"%s\"\n", file.c_str(), logicalName.c_str());
        return false;
    }
    if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.c_str()))) {
        FcPatternDestroy(pattern);
        std::fprintf(stderr, "fonts: fontconfig refused %s\n", file.c_str());
        return false;
    }
    auto face = std::make_shared<Face>();
    face->file = file;
    face->description = pango_fc_font_description_from_pattern(pattern, FALSE);
    FcPatternDestroy(pattern);
    // The face's own family first; emoji come from the colour font.
    face->family = pango_font_description_get_family(face->description);
    faces_[logicalName] = face;
    // Derived names never displace an existing entry: if "A" already leads to another face, adding
    // "A.ttf" leaves it alone.
    faces_.try_emplace(fileName(file), face);
    faces_.try_emplace(stem(file), face);
    faces_.try_emplace(stem(logicalName), face);
    // The font map caches earlier matches; without this call it could go on answering from before
    // the file was added.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
    return true;
}

int FontRegistry::addDirectory(const std::string& directory, const std::map<std::string, std::string>& table,
                               bool everyFile) {
    namespace fs = std::filesystem;
    int loaded = 0;
    // The table goes first: its files also register their own file names, so the scan below passes
    // over them.
    for (const auto& [name, file] : table) {
        if (add(name, (fs::path(directory) / file).string())) ++loaded;
    }
    std::error_code ec;
    if (!everyFile || !fs::is_directory(directory, ec)) return loaded;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (!entry.is_regular_file() || !isFontFile(entry.path())) continue;
        std::string name = entry.path().filename().string();
        if (faces_.count(name)) continue;
        if (add(name, entry.path().string())) ++loaded;
    }
    return loaded;
}

const FontRegistry::Face* FontRegistry::find(std::string_view logicalName) const {
    if (auto it = faces_.find(logicalName); it != faces_.end()) return it->second.get();
    std::string name(logicalName);
    // Tried from closest to loosest: "x/Roboto.ttf" is looked up as "Roboto.ttf", then "Roboto",
    // then "Roboto-Regular". The first hit wins.
    for (const std::string& candidate : {fileName(name), stem(name), stem(name) + "-Regular"}) {
        if (auto it = faces_.find(candidate); it != faces_.end()) return it->second.get();
    }
    return nullptr;
}

bool FontRegistry::has(std::string_view logicalName) const {
    return find(logicalName) != nullptr;
}

// Lists the stored keys in sorted order, so one face appears under each of its names. Names that
// only find's looser matching accepts are not among them.
std::vector<std::string> FontRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, face] : faces_)
        out.push_back(name);
    return out;
}

std::string FontRegistry::fileOf(std::string_view logicalName) const {
    const Face* f = find(logicalName);
    return f ? f->file : std::string();
}

PangoFontDescription* FontRegistry::describe(std::string_view logicalName, double size) const {
    const Face* face = find(logicalName);
    if (!face) {
        // Remembered per name, since the same unknown name may be asked for again and again.
        if (!warned_.count(logicalName)) {
            warned_.emplace(std::string(logicalName), true);
            std::fprintf(stderr, "fonts: no font \"%.*s\"; using %s\n", static_cast<int>(logicalName.size()),
                         logicalName.data(), fallback_.c_str());
        }
        face = find(fallback_);
    }
    PangoFontDescription* d =
        face ? pango_font_description_copy(face->description) : pango_font_description_from_string("Sans");
    // Characters the face lacks come from the regular face, then from the emoji font, rather than from
    // whichever loaded face fontconfig ranks next.
    std::string families = face ? face->family : std::string();
    // The fallback face itself skips this step, so its family is not listed twice.
    if (const Face* regular = find(fallback_); regular && regular != face) families += "," + regular->family;
    families += std::string(",") + kEmojiFamily;
    pango_font_description_set_family(d, families.c_str());
    // Pango counts in 1/1024 units: size 16 becomes 16384. An absolute size is not scaled by the
    // context's resolution.
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    return d;
}

std::unique_ptr<FontRegistry> FontRegistry::createDefault(const std::string& resourceDir) {
    namespace fs = std::filesystem;
    auto registry = std::make_unique<FontRegistry>();
    for (const char* sub : {"assets/fonts", "fonts"}) {
        fs::path dir = fs::path(resourceDir) / sub;
        registry->addDirectory(dir.string(), namesTable(dir / "fontNames.json"));
    }
    std::string missing;
    for (const char* face : kEngineFaces) {
        // Tests the exact key, not find, so a looser match cannot stand in for an engine face.
        if (registry->faces_.count(face)) continue;
        registry->add(face, std::string(kDebianRoboto) + face);
        missing += missing.empty() ? face : std::string(", ") + face;
    }
    if (!missing.empty()) {
        std::fprintf(stderr, "fonts: %s not in %s; using the system's Roboto from %s\n", missing.c_str(),
                     resourceDir.c_str(), kDebianRoboto);
    }
    return registry;
}

FontRegistry& fonts() {
    auto& r = current();
    if (!r) r = FontRegistry::createDefault(resourceDirectory());
    return *r;
}

// Destroys the previous registry, so references obtained from fonts() must not be kept across this
// call. Passing null makes the next fonts() build the default again.
void setFonts(std::unique_ptr<FontRegistry> registry) {
    current() = std::move(registry);
    ++generation;
    markDisplayDirty();
}

unsigned fontsGeneration() {
    return generation;
}

}  // namespace engine
