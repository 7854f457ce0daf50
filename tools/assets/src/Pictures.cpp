/*
 * Turns a table of crops into finished JPEG files in parallel. The two table readers supply the
 * sources and a crop list, which makePictures groups by source so that a worker thread takes a
 * whole wallpaper at a time. For each crop makeOne cuts the square, lets findTreatment estimate
 * the mildest treatment on a small copy, then encodes, decodes and measures the real file, raising
 * the treatment until the rules hold or the limit is reached. Workers share atomic counters and
 * fill separate slots of the results.
 */
#include "Pictures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "AtomicWrite.h"
#include "ImageCodecs.h"
#include "Table.h"
#include "TextStyles.h"

namespace assets {
namespace {

// The search on the small probe aims a little above the rules so that resampling and JPEG rounding do not
// pull the written file under them; the file itself is then checked against the rules proper.
constexpr double kProbeMargin = 1.03;
// A quarter of kPictureSide. Both divide by fifteen exactly, so the reading check's blocks (18
// pixels here, 72 at full size) cover the same parts of the picture.
constexpr int kProbeSide = 270;
constexpr double kTreatmentStep = 0.02;

// Works on a copy, because each trial must start from the untreated probe or the treatments would
// pile up.
bool readsOnProbe(const Raster& probe, const QuoteColour& colour, double t) {
    Raster trial = probe;
    treatPicture(trial, colour.dark, t);
    return meetsReadingRules(readabilityOf(trial, colour), kProbeMargin);
}

// Smallest treatment up to kMaxTreatment with which the probe reads; kMaxTreatment when none does.
double findTreatment(const Raster& probe, const QuoteColour& colour) {
    if (readsOnProbe(probe, colour, 0)) return 0;
    double lo = 0, hi = kMaxTreatment;
    if (!readsOnProbe(probe, colour, hi)) return hi;
    // Bisection that keeps `hi` a treatment that reads and `lo` one that does not, relying on
    // readability growing with t. Sixteen halvings narrow 0.15 to about 0.000002, and `hi` is the
    // end known to pass.
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        (readsOnProbe(probe, colour, mid) ? hi : lo) = mid;
    }
    return hi;
}

std::string figures(const Readability& r) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "quote " << r.quote << " (rule " << kQuoteContrast
      << "), its least favourable tenth " << r.quotePart << " (" << kQuotePartContrast << "), author "
      << r.author << " (" << kAuthorContrast << ")";
    return s.str();
}

std::optional<PictureResult> makeOne(const PictureCrop& crop, const Image8& source,
                                     const std::string& resources) {
    // Measured by the shorter side with size at most 1, the square fits the source both ways, so
    // the upper bounds of the clamps below are not negative. In a 5120 x 2880 source, size 0.5
    // gives a side of 1440; centre x 0.1 puts left at 512 - 720 = -208, which becomes 0.
    const double shorter = std::min(source.width, source.height);
    const double side = crop.size * shorter;
    double left = crop.centreX * source.width - side / 2;
    double top = crop.centreY * source.height - side / 2;
    // A crop never reaches past the source's edges.
    left = std::clamp(left, 0.0, source.width - side);
    top = std::clamp(top, 0.0, source.height - side);
    const Raster cropped = resampleSquare(source, left, top, side, kPictureSide);

    const QuoteColour colour = quoteColourFor(crop.number);
    PictureResult result;
    result.number = crop.number;
    result.lifted = colour.dark;
    result.before = readabilityOf(cropped, colour);
    double t = findTreatment(resample(cropped, kProbeSide, kProbeSide), colour);
    // The probe's answer is only a starting point. Each round treats the plain crop afresh with
    // 0.02 more, and the min makes the last round land exactly on kMaxTreatment, where the loop
    // ends.
    for (;; t = std::min(kMaxTreatment, t + kTreatmentStep)) {
        Raster treated = cropped;
        treatPicture(treated, colour.dark, t);
        const auto jpeg = encodeJpeg(treated, kJpegQuality);
        if (!jpeg) return std::nullopt;
        const auto decoded = decodeJpeg(*jpeg);
        if (!decoded) return std::nullopt;
        // The check reads the file's own pixels, as the app will show them.
        const Raster shown = resampleSquare(*decoded, 0, 0, kPictureSide, kPictureSide);
        result.after = readabilityOf(shown, colour);
        if (meetsReadingRules(result.after)) {
            result.treatment = t;
            result.bytes = jpeg->size();
            result.thumb = resample(treated, 150, 150);
            const std::string path = resources + "/assets/img" + std::to_string(crop.number) + ".jpg";
            if (!writeFileAtomically(path, *jpeg)) return std::nullopt;
            return result;
        }
        if (t >= kMaxTreatment) break;
    }
    std::cerr << "assets: picture " << crop.number << " (" << crop.source
              << ") does not read even at treatment " << kMaxTreatment << ": " << figures(result.after)
              << "; choose another source or crop\n";
    return std::nullopt;
}

}  // namespace

// At 0.15, the most makeOne uses, curve is 0.3 and overlay is 0: the exponent is 0.85 for a lift
// and 1.36 otherwise, moving a midtone of 0.5 to about 0.55 or 0.39 while black and white stay
// put. The overlay only starts above t = 0.5.
void treatPicture(Raster& raster, bool lift, double t) {
    if (t <= 0) return;
    const double curve = std::min(t * 2, 1.0);
    const double overlay = std::max(0.0, t * 2 - 1);
    const double exponent = lift ? 1 - 0.5 * curve : 1 + 1.2 * curve;
    // One table for all three channels replaces a pow call per value; the clamp and the added half
    // pick the nearest of the 4096 entries.
    std::array<float, 4096> table{};
    for (int i = 0; i < 4096; ++i) {
        double v = std::pow(i / 4095.0, exponent);
        v = lift ? v + overlay * (1 - v) : v * (1 - 0.9 * overlay);
        table[i] = static_cast<float>(v);
    }
    for (float& v : raster.rgb)
        v = table[static_cast<size_t>(std::clamp(v, 0.0f, 1.0f) * 4095.0f + 0.5f)];
}

bool readPictureSources(const std::string& path, std::map<std::string, PictureSource>& sources) {
    std::vector<TableRow> rows;
    if (!readTable(path, rows)) {
        std::cerr << "assets: cannot read " << path << "\n";
        return false;
    }
    bool ok = true;
    for (const TableRow& row : rows) {
        const bool kindKnown =
            row.cells.size() >= 4 &&
            (row.cells[3] == "photo" || row.cells[3] == "abstract" || row.cells[3] == "texture");
        if (!kindKnown || sources.count(row.cells[0])) {
            std::cerr << "assets: " << path << ":" << row.line
                      << ": want key, package, path, kind (photo, abstract or texture; keys unique)\n";
            // Reading goes on so that one run reports every bad row; of rows sharing a key the
            // first is kept.
            ok = false;
            continue;
        }
        sources[row.cells[0]] = {row.cells[0], row.cells[1], row.cells[2], row.cells[3]};
    }
    return ok;
}

bool readPictureCrops(const std::string& path, std::vector<PictureCrop>& crops) {
    std::vector<TableRow> rows;
    if (!readTable(path, rows)) {
        std::cerr << "assets: cannot read " << path << "\n";
        return false;
    }
    bool ok = true;
    for (const TableRow& row : rows) {
        try {
            // A short row, an unparsable number and a value out of range all throw, so one handler
            // reports them. The centres are not range-checked here; makeOne clamps the square into
            // the source.
            if (row.cells.size() < 5) throw std::invalid_argument("columns");
            PictureCrop c{std::stoi(row.cells[0]), row.cells[1], std::stod(row.cells[2]),
                          std::stod(row.cells[3]), std::stod(row.cells[4])};
            if (c.number < 1 || c.number > kPictureCount || c.size <= 0 || c.size > 1)
                throw std::invalid_argument("range");
            crops.push_back(c);
        } catch (const std::exception&) {
            std::cerr << "assets: " << path << ":" << row.line
                      << ": want number, source, centre x, centre y, size\n";
            ok = false;
        }
    }
    std::sort(crops.begin(), crops.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    // Once sorted, number i + 1 must sit at index i. With 1, 2, 2, 4 the third entry is 2, so
    // picture 3 is reported. Numbers missing from the end cause no mismatch and are caught by the
    // count below.
    for (size_t i = 0; i < crops.size(); ++i) {
        if (crops[i].number != static_cast<int>(i) + 1) {
            std::cerr << "assets: " << path << ": picture " << i + 1 << " is missing or doubled\n";
            return false;
        }
    }
    if (crops.size() != kPictureCount) {
        std::cerr << "assets: " << path << ": " << crops.size() << " pictures, want " << kPictureCount
                  << "\n";
        return false;
    }
    return ok;
}

bool makePictures(const std::vector<PictureCrop>& crops, const std::map<std::string, PictureSource>& sources,
                  const std::map<std::string, DebianPackage>& packages, const std::string& resources,
                  int threads, std::vector<PictureResult>& results) {
    // Work goes by source, so each wallpaper is decoded once for all its crops.
    std::vector<std::string> keys;
    for (const PictureCrop& c : crops) {
        if (!sources.count(c.source)) {
            std::cerr << "assets: picture " << c.number << " names unknown source " << c.source << "\n";
            return false;
        }
        if (std::find(keys.begin(), keys.end(), c.source) == keys.end()) keys.push_back(c.source);
    }
    // All slots exist before the threads start, so each worker can fill those of its own crops
    // without a lock. A crop that fails keeps an empty result.
    results.assign(crops.size(), {});
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::mutex print;
    auto work = [&] {
        for (size_t k; (k = next++) < keys.size();) {
            const PictureSource& src = sources.at(keys[k]);
            const auto package = packages.find(src.package);
            std::optional<Image8> image;
            if (package != packages.end()) image = decodePicture(package->second.root + "/" + src.path);
            // A tile may be smaller than the output; repeating it first means a crop of the full
            // shorter side is not enlarged.
            if (image && src.kind == "texture") image = repeatTile(*image, kPictureSide);
            if (!image) {
                std::cerr << "assets: source " << src.key << " (" << src.path << ") cannot be read\n";
                failed = true;
                return;
            }
            for (size_t i = 0; i < crops.size(); ++i) {
                if (crops[i].source != src.key) continue;
                // A picture that does not read fails the step, but the others go on, so one run names
                // every picture to mend.
                auto r = makeOne(crops[i], *image, resources);
                if (!r) {
                    failed = true;
                    continue;
                }
                results[i] = std::move(*r);
                const int n = ++done;
                if (n % 10 == 0 || n == static_cast<int>(crops.size())) {
                    std::lock_guard lock(print);
                    std::cout << "assets: pictures " << n << "/" << crops.size() << std::endl;
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();
    return !failed;
}

}  // namespace assets
