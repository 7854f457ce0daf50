#pragma once
// The 134 background pictures: square crops of the source wallpapers, each chosen so that its number's
// fixed quote colour reads, at most gently adjusted, written as 1080 x 1080 JPEG files, with their
// 150 x 150 thumbnails for the sheets.

#include <map>
#include <string>
#include <vector>

#include "DebianCache.h"
#include "Raster.h"
#include "Readability.h"

namespace assets {

inline constexpr int kPictureCount = 134;
inline constexpr int kPictureSide = 1080;
inline constexpr int kJpegQuality = 85;
// The strongest treatment a picture may take: a midtone curve only, never a wash or a dimming layer, so
// a source that needs more is the wrong source for its number and the build says so.
inline constexpr double kMaxTreatment = 0.15;

struct PictureSource {
    std::string key;      // short name used by the picture table
    std::string package;  // Debian package
    std::string path;     // inside the package, e.g. usr/share/wallpapers/Flow/contents/images/5120x2880.jpg
    std::string kind;     // photo, abstract, or texture (seamless: repeated to the picture's side first)
};

struct PictureCrop {
    int number = 0;
    std::string source;
    double centreX = 0.5, centreY = 0.5;  // crop centre, fractions of the source's width and height
    double size = 1;                      // crop side as a fraction of the source's shorter side
};

struct PictureResult {
    int number = 0;
    Readability before;    // of the plain crop
    Readability after;     // of the written file, as the app decodes it
    double treatment = 0;  // 0 = as cropped; up to kMaxTreatment: lifted (dark text) or deepened (white)
    bool lifted = false;
    size_t bytes = 0;
    Raster thumb;  // 150 x 150
};

// Parses the two tables; false with one console line per bad row.
bool readPictureSources(const std::string& path, std::map<std::string, PictureSource>& sources);
bool readPictureCrops(const std::string& path, std::vector<PictureCrop>& crops);

// The treatment curve: t = 0 leaves the picture; for a light picture (`lift`) the midtones rise, then a
// white wash is laid over it; otherwise the midtones sink, then the picture is dimmed. Monotone in t.
void treatPicture(Raster& raster, bool lift, double t);

// Makes assets/img<n>.jpg under `resources` for every crop, on `threads` threads; the files are the same
// whatever the number of threads. Fails (with a console line naming the number) when a source is missing
// or a picture cannot meet the reading rules within kMaxTreatment.
bool makePictures(const std::vector<PictureCrop>& crops, const std::map<std::string, PictureSource>& sources,
                  const std::map<std::string, DebianPackage>& packages, const std::string& resources,
                  int threads, std::vector<PictureResult>& results);

}  // namespace assets
