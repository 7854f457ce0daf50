#pragma once
// The word wrap of the search screen's texts: a word that would end more than `limit` bytes after the
// start of its line starts a new line instead (the white space before it becomes one line break). The
// first word never moves and a longer word stays whole. Bytes, not letters: an accented letter counts 2.

#include <string>
#include <string_view>

namespace brioluz {

std::string wrapAtBytes(std::string_view text, std::size_t limit);

}  // namespace brioluz
