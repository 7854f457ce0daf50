#pragma once
// What a screen shows for a stored phrase: "//" becomes a line break, and a last piece in parentheses
// becomes the author in place of the author column.

#include <string>
#include <string_view>

namespace brioluz {

struct PreparedQuote {
    std::string text;
    std::string author;  // empty when the quote has none
};

PreparedQuote prepareQuote(std::string_view stored, std::string_view authorColumn);

}  // namespace brioluz
