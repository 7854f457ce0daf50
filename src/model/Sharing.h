#pragma once
// Sharing the app and its quotes through the phone's share sheet: the activity sheet with typed items
// on iOS, the share popup with a message, a picture and a link elsewhere. Neither waits for the sheet
// or looks at what the user did with it.

#include <string>
#include <string_view>

#include "engine/runtime/Runtime.h"
#include "engine/services/BaseDirectory.h"
#include "model/Platform.h"

namespace brioluz {

// What sharing uses of the running app. It holds a reference: it lives no longer than the app's context.
struct ShareContext {
    engine::Runtime& runtime;
    Platform platform = Platform::Other;
    Store targetAppStore = Store::None;
};

inline constexpr std::string_view kRecommendationMessage = "Recomendar Brioluz";
inline constexpr std::string_view kPictureMessage =
    "Comparte Frases Motivacionales con esta App motivacional.";

// The quote card's picture file: fileName + extension in directoryToSave.
inline constexpr std::string_view kShareFileName = "share_brioluz";
inline constexpr std::string_view kShareExtension = ".jpeg";
inline constexpr engine::BaseDirectory kDirectoryToSave = engine::BaseDirectory::Temporary;

// What shareTheQuote hands over.
enum class ShareKind { Text, Picture };

// The link to the app's page in its store: the App Store page on iOS, the Google Play page of the
// package elsewhere.
std::string appURL(Platform platform, std::string_view packageName);

// The link the recommendation carries: appURL, or the Amazon store page in a build for that store.
std::string recommendationLink(Platform platform, Store targetAppStore, std::string_view packageName);

// The quote as shared text: "quote~author" when an author is shown, else the quote alone.
std::string sharedQuoteText(std::string_view quoteText, std::string_view authorText, bool withAuthor);

// Hands the recommendation message with the app's store link to the share sheet; `channel` is the
// share popup's ("social"). Off iOS an unavailable popup is reported with an alert.
void shareApp(const ShareContext& ctx, std::string_view channel = "social");

// Shares the viewer's quote: as text (ShareKind::Text) or as the picture file `pictureName` in
// kDirectoryToSave (ShareKind::Picture), which the caller has just written.
void shareTheQuote(const ShareContext& ctx, ShareKind kind, std::string_view pictureName,
                   std::string_view channel, std::string_view quoteText, std::string_view authorText,
                   bool withAuthor);

}  // namespace brioluz
