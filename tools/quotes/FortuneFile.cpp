/*
 * Cuts a fortunes text into entries and later joins an entry's lines into one text. The parser
 * keeps the lines apart, since joinFortuneLines needs the length of each to tell a wrap from a
 * deliberate break.
 */
#include "FortuneFile.h"

#include "PhraseText.h"

namespace quotes {
namespace {

// The files are filled to about 72 columns; a line shorter than this was ended on purpose.
constexpr int kShortLine = 45;

}  // namespace

std::vector<FortuneEntry> parseFortuneFile(std::string_view contents) {
    std::vector<FortuneEntry> entries;
    FortuneEntry current;
    bool inAttribution = false;
    auto finish = [&] {
        // Only an entry with quote lines is stored, so "%" twice running, or at the end of the
        // text, adds nothing.
        if (!current.lines.empty()) entries.push_back(std::move(current));
        current = {};
        inAttribution = false;
    };
    size_t start = 0;
    while (start <= contents.size()) {
        auto end = contents.find('\n', start);
        if (end == std::string_view::npos) end = contents.size();
        const std::string_view raw = contents.substr(start, end - start);
        start = end + 1;
        const std::string_view line = trim(raw);
        if (line == "%") {
            finish();
            continue;
        }
        if (line.starts_with("-- ") || line == "--") {
            inAttribution = true;
            current.attribution = std::string(trim(line.substr(2)));
        } else if (inAttribution) {
            if (!line.empty()) current.attribution += " " + std::string(line);
        } else if (!line.empty()) {
            current.lines.emplace_back(line);
        }
        if (end == contents.size()) break;
    }
    finish();
    return entries;
}

std::string joinFortuneLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The line before the join decides: after 30 characters the next line follows "//", after
        // 60 a space.
        if (i > 0) text += utf8Length(lines[i - 1]) < kShortLine ? "//" : " ";
        text += lines[i];
    }
    return collapseSpaces(text);
}

}  // namespace quotes
