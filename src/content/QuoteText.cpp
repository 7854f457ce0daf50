/*
 * Cleans a stored phrase, splits it at "//" and picks its author: "Hola//mundo//(Ana)" gives two
 * lines of text and the author "Ana".
 */
#include "content/QuoteText.h"

#include <algorithm>

#include "content/Text.h"

namespace brioluz {

PreparedQuote prepareQuote(std::string_view stored, std::string_view authorColumn) {
    std::string cleaned = trim(stored);
    std::erase(cleaned, '`');
    std::vector<std::string> pieces = split(cleaned, "//");

    std::string author(authorColumn);
    // A phrase that is one piece in parentheses stays as text, since taking it as the author would
    // leave no quote.
    if (pieces.size() >= 2) {
        const std::string last = trim(pieces.back());
        if (last.size() >= 2 && last.front() == '(' && last.back() == ')') {
            author = last.substr(1, last.size() - 2);
            pieces.pop_back();
        }
    }

    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += pieces[i];
    }
    author = author == "-" ? std::string() : trim(author);
    return {trim(joined), author};
}

}  // namespace brioluz
