#pragma once
// The fonts the app may name, loaded into a private fontconfig configuration so that nothing depends on the
// host's fonts. Logical names are the app's: file names ("Roboto-Regular.ttf", "DejaVuSans.ttf") and
// bare names ("Roboto-Italic", "DejaVuSans"). The colour emoji font is loaded into the same configuration
// (with 10-scale-bitmap-fonts.conf, so emoji scale to the text size) and serves as fallback for every font.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _FcConfig FcConfig;

namespace engine {

class FontRegistry {
  public:
    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Loads one file under a logical name (its file name and its name without extension are registered too).
    // False, with one console line, when the file cannot be read.
    bool add(const std::string& logicalName, const std::string& file);
    // Loads `table` (logical name -> file name inside `directory`). With `everyFile`, every .ttf/.otf in the
    // directory is also registered under its file name and its bare name. Returns how many files loaded.
    int addDirectory(const std::string& directory, const std::map<std::string, std::string>& table = {},
                     bool everyFile = true);
    // The face unknown names fall back to (default "Roboto-Regular.ttf").
    void setFallback(const std::string& logicalName) { fallback_ = logicalName; }
    const std::string& fallback() const { return fallback_; }

    bool has(std::string_view logicalName) const;
    std::vector<std::string> names() const;
    // The file a logical name resolves to ("" when unknown).
    std::string fileOf(std::string_view logicalName) const;

    // A new description (caller frees with pango_font_description_free) of the face for `logicalName` at
    // `size` content units. An unknown name gives the fallback face and one console line (once per name).
    PangoFontDescription* describe(std::string_view logicalName, double size) const;

    PangoFontMap* fontMap() const { return fontMap_; }
    // The context every layout is made in: grey antialiasing, no hinting, no hint metrics, 1 unit = 1 point.
    PangoContext* context() const { return context_; }
    FcConfig* config() const { return config_; }
    // A layout in that context for measuring texts that are not kept (made on first use).
    PangoLayout* scratchLayout() const;

    // The app's registry: every font in <resources>/assets/fonts (and <resources>/fonts) under its file name
    // and bare name, and under the names of that folder's fontNames.json ("names": {logical: file}); the
    // emoji font; and the Roboto faces the engine needs, taken from Debian's fonts-roboto (one console line)
    // when the resources lack them.
    static std::unique_ptr<FontRegistry> createDefault(const std::string& resourceDir);

  private:
    struct Face;
    void loadEmoji();
    const Face* find(std::string_view logicalName) const;

    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    mutable PangoLayout* scratch_ = nullptr;
    std::map<std::string, std::shared_ptr<Face>, std::less<>> faces_;
    std::string fallback_ = "Roboto-Regular.ttf";
    mutable std::map<std::string, bool, std::less<>> warned_;
};

// The process-wide registry texts use; built with createDefault(resourceDirectory()) on first use.
FontRegistry& fonts();
// Replaces it (tests, or the runtime after the assets are in place). Existing text layouts are rebuilt.
void setFonts(std::unique_ptr<FontRegistry> registry);
// Moves whenever setFonts is called; text layouts compare it.
unsigned fontsGeneration();

}  // namespace engine
