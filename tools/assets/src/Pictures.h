#pragma once
// The 134 background pictures: square crops of the source wallpapers, treated so that each number's fixed
// quote colour reads, written as 1080 x 1080 JPEG files, with their 150 x 150 thumbnails for the sheets.

#include <map>
#include <string>
#include <vector>

#include "DebianCache.h"
#include "Raster.h"

namespace assets {

inline constexpr int kPictureCount = 134;
inline constexpr int kPictureSide = 1080;
inline constexpr int kJpegQuality = 85;
inline constexpr double kMinimumContrast = 4.5;

struct PictureSource {
    std::string key;      // short name used by the picture table
    std::string package;  // Debian package
    std::string path;     // inside the package, e.g. usr/share/wallpapers/Flow/contents/images/5120x2880.jpg
    std::string kind;     // photo or abstract
};

struct PictureCrop {
    int number = 0;
    std::string source;
    double centreX = 0.5, centreY = 0.5;  // crop centre, fractions of the source's width and height
    double size = 1;                      // crop side as a fraction of the source's shorter side
};

struct PictureResult {
    int number = 0;
    double contrastBefore = 0,
           contrast = 0;   // quote colour against the central area, before and after treatment
    double treatment = 0;  // 0 = as cropped; towards 1 = lifted (dark text) or dimmed (white)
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

// Makes assets/img<n>.jpg under `resources` for every crop, on `threads` threads. Fails (with a console
// line naming the number) when a source is missing or a picture cannot reach the minimum contrast.
bool makePictures(const std::vector<PictureCrop>& crops, const std::map<std::string, PictureSource>& sources,
                  const std::map<std::string, DebianPackage>& packages, const std::string& resources,
                  int threads, std::vector<PictureResult>& results);

}  // namespace assets
