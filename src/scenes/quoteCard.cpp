// The quote card of the viewer: the share menu and the save to the photo gallery. They arrive with the
// card's own work; until then the share and save buttons do nothing.

#include "scenes/showquote.h"

namespace brioluz {

void ShowQuote::toggleShareMenu() {}

void ShowQuote::closeShareMenu() {}

void ShowQuote::saveToGallery() {}

}  // namespace brioluz
