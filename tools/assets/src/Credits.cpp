#include "Credits.h"

#include <fnmatch.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AtomicWrite.h"

namespace assets {
namespace fs = std::filesystem;
namespace {

std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

// Addresses in copyright lines are left out of the credits; the names stay.
std::string withoutMail(const std::string& s) {
    static const std::regex mail(R"(\s*<[^>]*>)");
    return trimmed(std::regex_replace(s, mail, ""));
}

// A pipe or a line break inside a value would split the Markdown table row, so both become spaces.
std::string cell(std::string s) {
    for (char& c : s) {
        if (c == '|' || c == '\n') c = ' ';
    }
    return s.empty() ? "unknown" : s;
}

struct Paragraph {
    std::vector<std::string> files;
    std::string copyright, licence;
};

std::vector<Paragraph> readCopyright(const std::string& path) {
    std::string text;
    std::vector<Paragraph> out;
    if (!readWholeFile(path, text)) return out;
    std::istringstream in(text);
    std::string line, field;
    Paragraph p;
    auto flush = [&] {
        if (!p.files.empty()) out.push_back(p);
        p = {};
        field.clear();
    };
    while (std::getline(in, line)) {
        if (trimmed(line).empty()) {
            flush();
            continue;
        }
        std::string value;
        // An indented line continues the field named last. A lone dot stands for an empty line in
        // this format and carries no value.
        if (line[0] == ' ' || line[0] == '\t') {
            value = trimmed(line);
            if (value == ".") continue;
        } else {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            field = line.substr(0, colon);
            value = trimmed(line.substr(colon + 1));
            // Only the text on the field's own line is kept, which is the licence's short name;
            // the full text on the indented lines below is passed over.
            if (field == "License") p.licence = value;
        }
        if (field == "Files") {
            std::istringstream words(value);
            for (std::string w; words >> w;)
                p.files.push_back(w);
        } else if (field == "Copyright" && !value.empty()) {
            p.copyright += (p.copyright.empty() ? "" : "; ") + withoutMail(value);
        }
    }
    // The last paragraph may end with the file instead of a blank line.
    flush();
    return out;
}

}  // namespace

Credit creditFor(const DebianPackage& package, const std::string& path) {
    const auto wallpapers = path.find("/wallpapers/");
    const auto contents = path.find("/contents/");
    if (wallpapers != std::string::npos && contents != std::string::npos) {
        std::string text;
        if (readWholeFile(package.root + "/" + path.substr(0, contents) + "/metadata.json", text)) {
            // With exceptions turned off, broken JSON gives a discarded value, and the search
            // moves on to the next source.
            const auto meta = nlohmann::json::parse(text, nullptr, false);
            if (!meta.is_discarded() && meta.contains("KPlugin")) {
                const auto& k = meta["KPlugin"];
                Credit c;
                if (k.contains("Authors") && !k["Authors"].empty())
                    c.author = k["Authors"][0].value("Name", "");
                c.licence = k.value("License", "");
                if (!c.author.empty() || !c.licence.empty()) return c;
            }
        }
    }
    // A puzzle collection names each picture's author and licence in a .desktop file beside it.
    const auto dot = path.rfind('.');
    std::string entry;
    // The entry has the picture's name with another extension: cat.jpg is looked up as
    // cat.desktop.
    if (dot != std::string::npos &&
        readWholeFile(package.root + "/" + path.substr(0, dot) + ".desktop", entry)) {
        Credit c;
        std::istringstream lines(entry);
        for (std::string line; std::getline(lines, line);) {
            for (const auto& [key, field] : {std::pair{"X-KDE-PluginInfo-Author=", &c.author},
                                             std::pair{"X-KDE-PluginInfo-License=", &c.licence}}) {
                if (line.rfind(key, 0) == 0) *field = trimmed(line.substr(std::string(key).size()));
            }
        }
        if (!c.author.empty() || !c.licence.empty()) return c;
    }
    Credit credit;
    for (const Paragraph& p : readCopyright(package.root + "/usr/share/doc/" + package.name + "/copyright")) {
        bool matches = false;
        for (const std::string& pattern : p.files) {
            // These patterns cover the packaging files, not the pictures.
            if (pattern.rfind("debian/", 0) == 0) continue;
            // Patterns name the files as they lie in the upstream tree, whose folders the package may drop.
            const std::string leaf = pattern.substr(pattern.rfind('/') + 1);
            const std::string file = path.substr(path.rfind('/') + 1);
            matches = matches || fnmatch(pattern.c_str(), path.c_str(), 0) == 0 ||
                      fnmatch(("*/" + pattern).c_str(), path.c_str(), 0) == 0 ||
                      (leaf != "*" && fnmatch(leaf.c_str(), file.c_str(), 0) == 0);
        }
        // There is no early exit, so the last matching paragraph wins. That is the format's own
        // rule: a general entry comes first and its exceptions follow.
        if (matches) credit = {p.copyright, p.licence};
    }
    return credit;
}

// An unreadable or broken package.json gives an empty credit and leaves the version untouched; the
// version pointer may be null.
Credit npmCredit(const std::string& packageDir, std::string* version) {
    std::string text;
    Credit c;
    if (!readWholeFile(packageDir + "/package.json", text)) return c;
    const auto pkg = nlohmann::json::parse(text, nullptr, false);
    if (pkg.is_discarded()) return c;
    c.licence = pkg.value("license", "");
    if (pkg.contains("author")) {
        // npm allows the author to be either a single string or an object with a name.
        c.author =
            pkg["author"].is_string() ? pkg["author"].get<std::string>() : pkg["author"].value("name", "");
    }
    c.author = withoutMail(c.author);
    if (version) *version = pkg.value("version", "");
    return c;
}

bool writeCredits(const CreditInputs& in, const std::string& resources) {
    std::string page;
    if (!readWholeFile(in.templatePath, page)) {
        std::cerr << "assets: cannot read " << in.templatePath << "\n";
        return false;
    }
    std::ostringstream pictures;
    pictures << "| Picture | Package (version) | Original file | Author | Licence | Crop, treatment |\n"
             << "|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < in.crops.size(); ++i) {
        const PictureCrop& crop = in.crops[i];
        const PictureSource& src = in.sources.at(crop.source);
        const DebianPackage& pkg = in.packages.at(src.package);
        const Credit c = creditFor(pkg, src.path);
        std::ostringstream how;
        how << std::fixed << std::setprecision(2) << "square of " << crop.size << " of the height at ("
            << crop.centreX << ", " << crop.centreY << ")";
        // The results may be fewer than the crops; a picture without one is listed with its crop
        // alone.
        const PictureResult* r = i < in.results.size() ? &in.results[i] : nullptr;
        if (r && r->treatment > 0) how << (r->lifted ? ", lightened " : ", darkened ") << r->treatment;
        // Some packages' copyright files are prose that names only part of their pictures.
        const std::string unnamed = "as in /usr/share/doc/" + pkg.name + "/copyright";
        pictures << "| img" << crop.number << ".jpg | " << pkg.name << " (" << pkg.version << ") | /"
                 << src.path << " | " << cell(c.author.empty() ? unnamed : c.author) << " | "
                 << cell(c.licence.empty() ? unnamed : c.licence) << " | " << how.str() << " |\n";
    }
    std::ostringstream fonts;
    fonts << "| File | Family | Stands for | Source | Author | Licence |\n|---|---|---|---|---|---|\n";
    for (const FontEntry& f : in.fonts) {
        Credit c;
        std::string from;
        if (!f.package.empty()) {
            const DebianPackage& pkg = in.packages.at(f.package);
            // The search starts at index 4 to step over the prefix and its colon:
            // deb:name:usr/a.ttf gives usr/a.ttf.
            const std::string path = f.source.substr(f.source.find(':', 4) + 1);
            c = creditFor(pkg, path);
            from = "Debian package " + pkg.name + " (" + pkg.version + "), /" + path;
        } else {
            const std::string rel = f.source.substr(4);
            // For npm:@scope/font/files/a.woff the folder is @scope/font, and the source column
            // then shows files/a.woff.
            const std::string dir = rel.substr(0, rel.find("/files/"));
            std::string version;
            c = npmCredit(in.npmModules + "/" + dir, &version);
            from = "npm package " + dir + " (" + version + "), " + rel.substr(rel.find("/files/") + 1) +
                   ", converted to TrueType";
        }
        std::string names;
        for (const std::string& n : f.appNames)
            names += (names.empty() ? "" : ", ") + n;
        fonts << "| " << f.file << " | " << f.family << " | " << names << " | " << from << " | "
              << cell(c.author) << " | " << cell(c.licence) << " |\n";
    }
    std::string iconVersion;
    const Credit icons = npmCredit(in.npmModules + "/@material-design-icons/svg", &iconVersion);
    std::ostringstream iconText;
    iconText << "npm package @material-design-icons/svg (" << iconVersion
             << "), Google's Material Design icons, "
             << "licence " << cell(icons.licence)
             << "; rendered to PNG in one colour, some combined with drawn shapes.";
    for (const auto& [key, text] :
         {std::pair{"{{PICTURES}}", pictures.str()}, std::pair{"{{FONTS}}", fonts.str()},
          std::pair{"{{ICONS}}", iconText.str()}}) {
        // Only the first occurrence of each marker is replaced, and a template without one is
        // accepted as it is.
        const auto at = page.find(key);
        if (at != std::string::npos) page.replace(at, std::string(key).size(), text);
    }
    return writeFileAtomically(resources + "/assets/CREDITS.md", page);
}

}  // namespace assets
