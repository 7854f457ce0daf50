// brioluz-assets: makes the app's resources (fonts, icons, drawn artwork, background pictures, thumbnail
// sheets, the default own-quotes file and the credits) from registry packages, under --out.
//
//   brioluz-assets --out build/resources --cache build/asset-cache --tables tools/assets
//                  --npm tools/assets/node_modules
//
// Nothing is made when the inputs and this program are the same as at the last complete run.

#include <sched.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <set>

#include "Artwork.h"
#include "AtomicWrite.h"
#include "Credits.h"
#include "Fonts.h"
#include "IconPainter.h"
#include "Manifest.h"
#include "Pictures.h"
#include "SheetPainter.h"

namespace {

using namespace assets;

// The four directories the program works with; parseOptions guarantees that none is empty once it
// returns true.
struct Options {
    std::string out, cache, tables, npm;
};

// Reads the arguments as key and value pairs. An unknown key fails at once, a repeated key keeps
// its last value, and an option left out or given an empty value fails the final check.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        std::string* target = key == "--out"      ? &o.out
                              : key == "--cache"  ? &o.cache
                              : key == "--tables" ? &o.tables
                              : key == "--npm"    ? &o.npm
                                                  : nullptr;
        if (!target) return false;
        *target = argv[i + 1];
    }
    return !o.out.empty() && !o.cache.empty() && !o.tables.empty() && !o.npm.empty();
}

// Counts the cores this process may run on, not those of the machine, so a run confined to two
// cores by its affinity mask starts two threads. Falls back to 1 when the mask cannot be read.
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// What the outputs depend on: this program and every input table and lock file.
std::string fingerprint(const Options& o) {
    uint64_t hash = 1469598103934665603ull;
    // Mixes in one file byte by byte; each step depends on the hash so far, so the order of the
    // add calls is part of the result.
    auto add = [&](const std::string& path) {
        std::string bytes;
        readWholeFile(path, bytes);
        // The path goes in after the contents, so the same tables under another --tables path give
        // another fingerprint.
        bytes += '\0' + path;
        for (unsigned char c : bytes)
            hash = (hash ^ c) * 1099511628211ull;
    };
    // On Linux this link leads to the running executable, so a rebuilt program with different
    // bytes makes everything again.
    add("/proc/self/exe");
    for (const char* t : {"sources.tsv", "pictures.tsv", "fonts.tsv", "icons.tsv", "manifest.tsv",
                          "CREDITS.template.md", "package-lock.json"}) {
        add(o.tables + "/" + t);
    }
    std::ostringstream s;
    // Sixteen padded hex digits and a newline: exactly the text main stores and later compares as
    // a whole.
    s << std::hex << std::setw(16) << std::setfill('0') << hash << "\n";
    return s.str();
}

// Numbers the progress messages and times the run. The count given to the constructor must equal
// the number of begin calls in main, or the "[n/8]" display goes wrong.
class Steps {
  public:
    explicit Steps(int count) : count_(count), start_(std::chrono::steady_clock::now()) {}
    void begin(const std::string& what) {
        std::cout << "assets: [" << ++step_ << "/" << count_ << "] " << what << std::endl;
    }
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    int count_, step_ = 0;
    // A steady clock keeps the elapsed time right when the system time is changed during a run.
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

// Reads all tables first, stops early when nothing has changed, then runs the steps in order and
// gives up at the first that fails. Returns 2 for wrong usage, 1 for any other failure and 0 when
// the resources are complete.
int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << "usage: brioluz-assets --out DIR --cache DIR --tables DIR --npm DIR\n";
        return 2;
    }
    if (!std::filesystem::is_directory(o.npm + "/@material-design-icons/svg")) {
        std::cerr << "assets: " << o.npm << " lacks the npm packages: run tools/setup.sh (npm ci)\n";
        return 1;
    }
    std::vector<ManifestEntry> manifest;
    std::map<std::string, PictureSource> sources;
    std::vector<PictureCrop> crops;
    std::vector<FontEntry> fonts;
    std::vector<IconEntry> icons;
    if (!readManifest(o.tables + "/manifest.tsv", manifest) ||
        !readPictureSources(o.tables + "/sources.tsv", sources) ||
        !readPictureCrops(o.tables + "/pictures.tsv", crops) ||
        !readFontTable(o.tables + "/fonts.tsv", fonts) || !readIconTable(o.tables + "/icons.tsv", icons)) {
        return 1;
    }
    const std::string statePath = o.out + "/.assets-state";
    const std::string state = fingerprint(o);
    std::string previous;
    // A matching fingerprint is not enough: when a file named by the manifest has been deleted
    // from the output, the run goes ahead.
    if (readWholeFile(statePath, previous) && previous == state &&
        missingFiles(manifest, o.out, "assets").empty()) {
        std::cout << "assets: up to date" << std::endl;
        return 0;
    }

    Steps steps(8);
    steps.begin("Debian packages");
    // A set, because several pictures and fonts can share one package, which is then requested
    // once.
    std::set<std::string> wanted;
    for (const auto& [key, s] : sources)
        wanted.insert(s.package);
    for (const FontEntry& f : fonts) {
        // A font with an empty package field asks for no Debian package.
        if (!f.package.empty()) wanted.insert(f.package);
    }
    const int cores = usableCores();
    const auto fetched = cachedPackages(wanted, o.cache, cores);
    if (!fetched) return 1;
    const std::map<std::string, DebianPackage>& packages = *fetched;
    for (const auto& [name, p] : packages)
        std::cout << "assets:   " << p.name << " " << p.version << std::endl;
    const std::string iconPackage = o.npm + "/@material-design-icons/svg";

    steps.begin("fonts (" + std::to_string(fonts.size()) + ")");
    if (!makeFonts(fonts, packages, o.npm, o.cache, o.out)) return 1;
    steps.begin("icons (" + std::to_string(icons.size()) + ")");
    if (!makeIcons(icons, iconPackage, o.out)) return 1;
    steps.begin("drawn artwork");
    if (!makeArtwork(iconPackage, o.out)) return 1;
    steps.begin("background pictures on " + std::to_string(cores) + " threads");
    // Filled by makePictures and read by the thumbnail sheets, the credits and the closing
    // summary, so the pictures have to come before all three.
    std::vector<PictureResult> results;
    if (!makePictures(crops, sources, packages, o.out, cores, results)) return 1;
    steps.begin("thumbnail sheets");
    if (!makeThumbSheets(results, o.out)) return 1;
    steps.begin("default own quotes");
    if (!writeFileAtomically(o.out + "/assets/json/myQuotes.json", "[]\n")) return 1;
    steps.begin("credits");
    if (!writeCredits({o.tables + "/CREDITS.template.md", crops, sources, results, fonts, packages, o.npm},
                      o.out)) {
        return 1;
    }

    // Checks the finished output against the manifest, so a table row that no step serves fails
    // the run. All the missing names are printed before it stops.
    const auto missing = missingFiles(manifest, o.out, "assets");
    for (const std::string& m : missing)
        std::cerr << "assets: the manifest names " << m << " but nothing made it\n";
    if (!missing.empty()) return 1;
    size_t bytes = 0;
    // Starts far above any contrast ratio so that the first picture replaces it. Each of the three
    // minima is taken separately, so they may come from different pictures.
    Readability lowest{1e9, 1e9, 1e9};
    double strongest = 0;
    for (const PictureResult& r : results) {
        bytes += r.bytes;
        lowest = {std::min(lowest.quote, r.after.quote), std::min(lowest.quotePart, r.after.quotePart),
                  std::min(lowest.author, r.after.author)};
        strongest = std::max(strongest, r.treatment);
    }
    std::cout << std::fixed << std::setprecision(2) << "assets: " << results.size() << " pictures, "
              << bytes / 1048576.0 << " MiB, lowest contrast: quote " << lowest.quote << ", its tenth "
              << lowest.quotePart << ", author " << lowest.author << "; strongest treatment " << strongest
              << ", " << steps.seconds() << " s" << std::endl;
    // The state is written last: a run that stops earlier never records the new fingerprint, and
    // the next run does the work again.
    return writeFileAtomically(statePath, state) ? 0 : 1;
}
