/*
 * Parses the font table into entries, then turns each entry into a file under assets/fonts. An npm
 * source is looked up under the npm modules folder and a deb source under the root of its unpacked
 * package, so that package has to be in the map passed in. A .woff2 is decompressed in the cache
 * first. Each written file is then checked for coverage, and the name table is written last, once
 * all fonts have passed.
 */
#include "Fonts.h"

#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"
#include "Command.h"
#include "FontCoverage.h"
#include "Table.h"

namespace assets {
namespace fs = std::filesystem;
namespace {

// Empty parts are kept and spaces are not trimmed: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty string.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// The TrueType bytes of one entry: a .woff2 goes through woff2_decompress in the cache.
bool fontBytes(const FontEntry& font, const std::map<std::string, DebianPackage>& packages,
               const std::string& npmModules, const std::string& cacheDir, std::string& bytes) {
    std::string path;
    if (font.source.rfind("npm:", 0) == 0) {
        path = npmModules + "/" + font.source.substr(4);
    } else {
        const auto package = packages.find(font.package);
        if (package == packages.end()) return false;
        // The search starts at 4 to skip the colon of "deb:": in "deb:pkg:usr/a.ttf" it finds
        // index 7, so the path is "usr/a.ttf".
        path = package->second.root + "/" + font.source.substr(font.source.find(':', 4) + 1);
    }
    if (fs::path(path).extension() != ".woff2") return readWholeFile(path, bytes);
    const fs::path work = fs::path(cacheDir) / "fonts";
    std::error_code ec;
    fs::create_directories(work, ec);
    // woff2_decompress writes its .ttf beside its input, so the font is copied into the cache
    // first and the source folder gets no new file. The copy takes the stem of the target name,
    // which is also how the result is found below.
    const fs::path woff2 = work / (fs::path(font.file).stem().string() + ".woff2");
    fs::copy_file(path, woff2, fs::copy_options::overwrite_existing, ec);
    if (ec || !runCommand({"woff2_decompress", woff2.string()}, "", true)) {
        std::cerr << "assets: woff2_decompress failed on " << path << "\n";
        return false;
    }
    return readWholeFile((work / (fs::path(font.file).stem().string() + ".ttf")).string(), bytes);
}

}  // namespace

bool readFontTable(const std::string& path, std::vector<FontEntry>& fonts) {
    std::vector<TableRow> rows;
    if (!readTable(path, rows)) {
        std::cerr << "assets: cannot read " << path << "\n";
        return false;
    }
    for (const TableRow& row : rows) {
        const auto& c = row.cells;
        const bool npm = c.size() >= 2 && c[1].rfind("npm:", 0) == 0;
        const bool deb =
            c.size() >= 2 && c[1].rfind("deb:", 0) == 0 && c[1].find(':', 4) != std::string::npos;
        // A source with ".." anywhere in it is refused, since the rest of it is appended to a
        // package folder to form a path.
        if (c.size() < 5 || !(npm || deb) || c[1].find("..") != std::string::npos) {
            std::cerr << "assets: " << path << ":" << row.line
                      << ": want file, source, family, names, reason\n";
            return false;
        }
        FontEntry e{c[0], c[1], c[2], splitCommas(c[3]), c[4], ""};
        if (deb) e.package = c[1].substr(4, c[1].find(':', 4) - 4);
        fonts.push_back(e);
    }
    return true;
}

bool makeFonts(const std::vector<FontEntry>& fonts, const std::map<std::string, DebianPackage>& packages,
               const std::string& npmModules, const std::string& cacheDir, const std::string& resources) {
    nlohmann::json names = nlohmann::json::object();
    nlohmann::json faces = nlohmann::json::object();
    for (const FontEntry& font : fonts) {
        std::string bytes;
        const std::string target = resources + "/assets/fonts/" + font.file;
        if (!fontBytes(font, packages, npmModules, cacheDir, bytes) || !writeFileAtomically(target, bytes)) {
            std::cerr << "assets: cannot make font " << font.file << " from " << font.source << "\n";
            return false;
        }
        // Inspects the file just written, because FreeType opens it by path. A failure here
        // returns before fontNames.json is written.
        const FontFace face = inspectFont(target);
        if (!face.readable || !face.missing.empty()) {
            std::cerr << "assets: font " << font.file << " lacks " << face.missing.size()
                      << " Spanish characters\n";
            return false;
        }
        // A name listed by two fonts goes to the later one in the table.
        for (const std::string& name : font.appNames)
            names[name] = font.file;
        // Family and style come from the font file itself, not from the table's family column.
        faces[font.file] = {{"family", face.family}, {"style", face.style}};
    }
    const nlohmann::json table = {{"names", names}, {"faces", faces}};
    return writeFileAtomically(resources + "/assets/fonts/fontNames.json", table.dump(2) + "\n");
}

}  // namespace assets
