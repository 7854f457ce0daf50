#pragma once
// The outside pages the app opens.

#include <string_view>

namespace brioluz::links {

inline constexpr std::string_view kPrivacyPolicy = "https://brioluz.app/privacidad.html";

}  // namespace brioluz::links
