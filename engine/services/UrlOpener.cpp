#include "engine/services/UrlOpener.h"

namespace engine {

namespace {

// A scheme with something after it: "https://" alone is no address.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (!startsWith(url, "http://") && !startsWith(url, "https://") && !startsWith(url, "mailto:"))
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace engine
