#pragma once
// The window that lists the maker's other apps.

namespace brioluz {

struct AppContext;

// Opens the window over the current scene, centred on (x, y) and covering width by height.
void mostrarJuegos(AppContext& ctx, double x, double y, double width, double height);

}  // namespace brioluz
