#pragma once
// The registration of the app's screens with the scene manager, under their names (core/Navigation.h).

#include "core/Navigation.h"

namespace brioluz {

struct AppContext;

void defineScenes(AppContext& ctx);

}  // namespace brioluz
