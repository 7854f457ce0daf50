/*
 * Builds the texts and links for sharing and hands them to the platform's share service. shareApp
 * and shareTheQuote follow the same path: iOS gets an activity sheet and returns, other platforms
 * get a popup if the channel has one, and an alert otherwise. Both check that the service exists
 * and can show its sheet before using it.
 */
#include "model/Sharing.h"

#include "content/Links.h"
#include "engine/native/Alert.h"

namespace brioluz {

namespace {

std::string packageName(const ShareContext& ctx) {
    const engine::SystemInfo* system = ctx.runtime.services().system;
    // Without a system service the name is empty, and appURL then returns the Google Play prefix
    // alone.
    return system ? system->packageName() : std::string();
}

}  // namespace

std::string appURL(Platform platform, std::string_view packageName) {
    if (platform == Platform::Ios) return std::string(links::kAppStorePage);
    return std::string(links::kGooglePlayPage) + std::string(packageName);
}

std::string recommendationLink(Platform platform, Store targetAppStore, std::string_view packageName) {
    // The store is tested before the platform, so an Amazon build gets its own page whatever the
    // platform is.
    if (targetAppStore == Store::Amazon) return std::string(links::kAmazonAppPage);
    return appURL(platform, packageName);
}

std::string sharedQuoteText(std::string_view quoteText, std::string_view authorText, bool withAuthor) {
    std::string text(quoteText);
    // An empty author adds no separator, even when withAuthor is set.
    if (withAuthor && !authorText.empty()) text += "~" + std::string(authorText);
    return text;
}

void shareApp(const ShareContext& ctx, std::string_view channel) {
    engine::ShareSheet* share = ctx.runtime.services().share;
    const std::string link = recommendationLink(ctx.platform, ctx.targetAppStore, packageName(ctx));
    if (ctx.platform == Platform::Ios) {
        if (share && share->canShowActivitySheet()) {
            share->showActivitySheet({engine::ActivityItem::text(std::string(kRecommendationMessage)),
                                      engine::ActivityItem::link(link)});
        }
        // iOS leaves here whether or not the sheet was shown, so an unavailable sheet raises no
        // alert.
        return;
    }
    if (share && share->canShowSharePopup(channel)) {
        engine::SharePopup popup;
        popup.channel = std::string(channel);
        popup.message = std::string(kRecommendationMessage);
        popup.link = link;
        share->showSharePopup(popup);
        return;
    }
    // Reached when there is no share service or it cannot show a popup for this channel.
    engine::showAlert(ctx.runtime, "Es imposible enviar su mensaje",
                      "Por favor, configure su cuenta social o verifique su conexión.", {"OK"});
}

void shareTheQuote(const ShareContext& ctx, ShareKind kind, std::string_view pictureName,
                   std::string_view channel, std::string_view quoteText, std::string_view authorText,
                   bool withAuthor) {
    engine::ShareSheet* share = ctx.runtime.services().share;
    const bool picture = kind == ShareKind::Picture;
    const std::string text = sharedQuoteText(quoteText, authorText, withAuthor);
    if (ctx.platform == Platform::Ios) {
        if (!share || !share->canShowActivitySheet()) return;
        // The sheet gets a single item: a picture goes without the quote's text or a link.
        share->showActivitySheet(
            {picture ? engine::ActivityItem::pictureFile(kDirectoryToSave, std::string(pictureName))
                     : engine::ActivityItem::text(text)});
        return;
    }
    if (share && share->canShowSharePopup(channel)) {
        engine::SharePopup popup;
        popup.channel = std::string(channel);
        // A picture travels with a fixed message and the app's link, while a text quote is the
        // message itself and carries no link.
        if (picture) {
            popup.message = std::string(kPictureMessage);
            popup.picture = engine::SharedPicture{kDirectoryToSave, std::string(pictureName)};
            popup.link = appURL(ctx.platform, packageName(ctx));
        } else {
            popup.message = text;
        }
        share->showSharePopup(popup);
        return;
    }
    engine::showAlert(ctx.runtime, "Upps...", "Por favor, revisa tu conexión a internet.", {"OK"});
}

}  // namespace brioluz
