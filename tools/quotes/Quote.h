#pragma once
// One candidate quote on its way into the shipped database.
#include <string>
#include <vector>

namespace quotes {

enum class Origin { famous, saying, own };

struct Quote {
    std::string text;          // as stored, "//" between lines, without an author piece
    std::string author = "-";  // "-" for none
    Origin origin = Origin::own;
    std::string sourceFile;          // the file it came from ("sabiduria", "aliento-b")
    int sourceLine = 0;              // line (own quotes) or entry number (fortunes) in that file
    int primary = -1;                // category index (label order) chosen by its writer; -1 for none
    bool reserve = false;            // shipped only when the collection needs it to be full
    std::vector<int> reviewed = {};  // a famous line's categories by meaning (label order), best first
};

}  // namespace quotes
