#include "shared/sharing.h"

namespace brioluz {

// Stand-in until sharing is built: will open the share sheet with the recommendation message.
void shareApp(AppContext&, std::string_view) {}

}  // namespace brioluz
