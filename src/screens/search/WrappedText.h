#pragma once
// The white texts of the search screen: the tips and the quotes of the results, wrapped at a byte count
// (see SearchWrap.h) and kept within a width.

#include <memory>
#include <string>

#include "engine/display/Display.h"

namespace brioluz {

// Where a node's box begins and ends vertically, whatever its anchor.
double topOf(const engine::Node& n);
double bottomOf(const engine::Node& n);

// A one-line text box draws its lines from the left; a box as wide as the text centres each of them.
void centreLines(engine::Text& t);

// A white text with its top at `topY`, its box centred on x and its lines aligned by `align`; wrapped at
// `limit` bytes, or by the
// text box at `maxWidth` when the wrapped lines come out wider than that.
std::shared_ptr<engine::Text> wrappedText(engine::Group* parent, const std::string& text, std::size_t limit,
                                          double maxWidth, double x, double topY, double size,
                                          engine::TextAlign align);

}  // namespace brioluz
