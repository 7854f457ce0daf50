#pragma once
// The phone's platform and the store the build is for, as the system information names them; read once
// at start.

#include <string_view>

namespace brioluz {

enum class Platform { Android, Ios, Linux, Other };
enum class Store { Google, Apple, Amazon, None };

// Any name the app does not know is Other / None.
Platform platformNamed(std::string_view name);
Store storeNamed(std::string_view name);

}  // namespace brioluz
