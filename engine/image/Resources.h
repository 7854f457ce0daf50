#pragma once
// The app's resource directory: the relative names the app asks for ("assets/img4.jpg", "logo.png") are
// looked up here. Defaults to $BRIOLUZ_RESOURCES, else the build's resources/ folder.

#include <string>

namespace engine {

const std::string& resourceDirectory();
void setResourceDirectory(std::string dir);
// An absolute path is returned as it is; a relative one is taken from the resource directory.
std::string resourcePath(const std::string& name);

}  // namespace engine
