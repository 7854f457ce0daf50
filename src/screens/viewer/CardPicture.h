#pragma once
// The quote card as a picture: several layers of one screen drawn together into one image.

#include <memory>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Node.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"

namespace brioluz {

// The layers drawn in order at screen pixels, cut to `square` (content units): the picture is the
// square's whole pixels, its top-left corner on the square's. Nullptr for an empty square.
std::shared_ptr<engine::Image> renderCard(engine::Renderer& renderer,
                                          const std::vector<const engine::Node*>& layers,
                                          const engine::Rect& square);

}  // namespace brioluz
