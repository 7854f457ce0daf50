#include "shared/otherApps.h"

namespace brioluz {

// Stand-in until the other-apps window is built: will open it and register its close function.
void mostrarJuegos(AppContext&, double, double, double, double) {}

}  // namespace brioluz
