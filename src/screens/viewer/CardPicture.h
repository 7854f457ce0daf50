#pragma once
// The quote card as a picture: several layers of one screen drawn together into one image.

#include <memory>
#include <vector>

#include "engine/display/Node.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"

namespace brioluz {

// The layers drawn in order over a transparent background, at screen pixels, cropped to what they
// cover together and to the screen. Nullptr when nothing of them lies on screen.
std::shared_ptr<engine::Image> renderCard(engine::Renderer& renderer,
                                          const std::vector<const engine::Node*>& layers);

}  // namespace brioluz
