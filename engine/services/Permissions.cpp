/*
 * Fetches a fresh granted() list on each call and looks for the exact, case-sensitive text.
 */
#include "engine/services/Permissions.h"

#include <algorithm>

namespace engine {

bool Permissions::isGranted(std::string_view permission) const {
    auto list = granted();
    return std::find(list.begin(), list.end(), permission) != list.end();
}

}  // namespace engine
