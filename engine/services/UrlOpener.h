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

// An address a browser may be given: http, https or mailto, with no control characters or spaces.
bool isOpenableUrl(std::string_view url);

}  // namespace engine
