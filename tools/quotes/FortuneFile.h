#pragma once
// Reading the fortune files of the fortunes-es package: entries between "%" lines, with an optional
// "-- " attribution that may wrap over several indented lines.
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

struct FortuneEntry {
    std::vector<std::string> lines;  // the quote's lines, trimmed, as wrapped in the file
    std::string attribution;         // the text after "-- ", wrapped lines joined; empty when absent
};

std::vector<FortuneEntry> parseFortuneFile(std::string_view contents);

// Joins the wrapped lines of an entry into one text. A line that stops well short of the wrap width
// before another line follows is a real break (a verse, a two-part saying) and becomes "//".
std::string joinFortuneLines(const std::vector<std::string>& lines);

}  // namespace quotes
