#pragma once

#include <string_view>

namespace engine {

// Hands a web address to the phone's browser.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // True when the address was opened.
    virtual bool openUrl(std::string_view url) = 0;
};

}  // namespace engine
