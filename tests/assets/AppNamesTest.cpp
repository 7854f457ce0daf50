// Every picture, font and data file the app's code names is in the resource directory, so a missing
// asset fails the build rather than a user's screen. Names are the string literals of src/ that end in
// a resource's extension; a bare file name (an icon of a table) must exist somewhere in the resources,
// a font name in the font table, a path as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesInSources(const fs::path& src) {
    static const std::regex literal(R"re("([A-Za-z0-9_ ./-]+\.(png|jpg|jpeg|ttf|otf|json|db))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string code, line;
        // Comments may name examples ("assets/imgN.jpg"); only code counts.
        static const std::regex comment(R"re((^|\s)//(\s.*)?$)re");
        while (std::getline(in, line))
            code += std::regex_replace(line, comment, "") + "\n";
        for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m)
            names.insert((*m)[1]);
    }
    return names;
}

std::set<std::string> fileNamesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

TEST(AppResourceNames, EveryNameTheCodeUsesExists) {
    const fs::path resources = ASSET_RESOURCES;
    const fs::path src = fs::path(ASSET_TOOLS).parent_path() / "src";
    std::set<std::string> shipped = fileNamesUnder(resources);
    // Fonts are asked for by the names of the font table, which maps them to the files shipped.
    std::ifstream fontTable(resources / "assets/fonts/fontNames.json");
    const nlohmann::json fonts = nlohmann::json::parse(fontTable, nullptr, false);
    ASSERT_TRUE(fonts.is_object() && fonts.contains("names"));
    for (const auto& [name, file] : fonts["names"].items()) {
        if (file.is_string() && shipped.count(file.get<std::string>())) shipped.insert(name);
    }
    // Files the app writes itself, never ships.
    const std::set<std::string> written = {"phrases.db.new", "myQuotes.json", "share_brioluz.jpeg"};
    const std::set<std::string> names = namesInSources(src);
    ASSERT_GT(names.size(), 30u);
    for (const std::string& name : names) {
        if (name.find('/') != std::string::npos) {
            EXPECT_TRUE(fs::exists(resources / name) || written.count(fs::path(name).filename().string()))
                << name;
        } else {
            EXPECT_TRUE(shipped.count(name) || written.count(name)) << name;
        }
    }
}
