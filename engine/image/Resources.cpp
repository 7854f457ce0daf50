/*
 * Joins relative names onto one process-wide directory string, which the first call fills from the
 * environment or a built-in default and the setter can replace.
 */
#include "engine/image/Resources.h"

#include <cstdlib>

namespace engine {

namespace {
std::string& directory() {
    static std::string dir = [] {
        const char* env = std::getenv("BRIOLUZ_RESOURCES");
        if (env && *env) return std::string(env);
#ifdef BRIOLUZ_RESOURCES
        return std::string(BRIOLUZ_RESOURCES);
#else
        return std::string("resources");
#endif
    }();
    return dir;
}
}  // namespace

const std::string& resourceDirectory() {
    return directory();
}

void setResourceDirectory(std::string dir) {
    directory() = std::move(dir);
}

std::string resourcePath(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    const std::string& dir = directory();
    // "res" and "res/" both turn "logo.png" into "res/logo.png".
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace engine
