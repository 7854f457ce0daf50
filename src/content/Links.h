#pragma once
// The outside pages the app opens and its identifiers in the stores.

#include <string_view>

namespace brioluz::links {

inline constexpr std::string_view kPrivacyPolicy = "https://brioluz.app/privacidad.html";

// The maker's page on a social network, opened by the viewer's like button.
inline constexpr std::string_view kMakerPage = "https://www.facebook.com/brioluzapp";

// The app's identifier in the App Store, handed to the store's rating popup.
inline constexpr std::string_view kIOSAppId = "1570936482";
// The app's page in the App Store.
inline constexpr std::string_view kAppStorePage = "https://apps.apple.com/app/id1570936482";
// Google Play's page of an app: the package name is appended.
inline constexpr std::string_view kGooglePlayPage = "https://play.google.com/store/apps/details?id=";
// The Amazon store's page of an app: the package name is appended.
inline constexpr std::string_view kAmazonPage = "https://www.amazon.com/gp/mas/dl/android?p=";
// The app's own page in the Amazon store.
inline constexpr std::string_view kAmazonAppPage =
    "https://www.amazon.com/gp/mas/dl/android?p=com.brioluz.frases";

}  // namespace brioluz::links
