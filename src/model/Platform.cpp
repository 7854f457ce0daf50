/*
 * Maps names to enum values by exact, case-sensitive comparison, so "Android" with a capital gives
 * Other and an empty store name gives None.
 */
#include "model/Platform.h"

namespace brioluz {

Platform platformNamed(std::string_view name) {
    if (name == "android") return Platform::Android;
    if (name == "ios") return Platform::Ios;
    if (name == "linux") return Platform::Linux;
    return Platform::Other;
}

Store storeNamed(std::string_view name) {
    if (name == "google") return Store::Google;
    if (name == "apple") return Store::Apple;
    if (name == "amazon") return Store::Amazon;
    return Store::None;
}

}  // namespace brioluz
