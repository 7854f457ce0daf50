/*
 * Turns share requests into a clipboard copy and a portal call. The activity sheet and the popup
 * each reduce their input to one text and at most one picture, then meet in share(). The URL
 * opener filters addresses before the portal sees them.
 */
#include "engine/linux/LinuxShareSheet.h"

#include <cstdio>
#include <utility>

#include "engine/linux/DesktopPortal.h"
#include "engine/services/UrlOpener.h"

namespace engine {

LinuxShareSheet::LinuxShareSheet(const Files& files, Clipboard& clipboard,
                                 std::function<void(const std::string&)> toast)
    : files_(files), clipboard_(clipboard), toast_(std::move(toast)) {}

void LinuxShareSheet::share(const std::string& text, const std::optional<SharedPicture>& picture) {
    if (picture) {
        auto path = files_.path(picture->name, picture->directory);
        // A picture that can't be offered is only logged; the text below is still copied.
        if (!path || !files_.exists(picture->name, picture->directory) || !DesktopPortal::openFile(*path))
            std::fprintf(stderr, "share: the picture %s could not be offered\n", picture->name.c_str());
    }
    if (text.empty()) return;
    clipboard_.setText(text);
    if (toast_) toast_(kCopiedToast);
}

void LinuxShareSheet::showActivitySheet(const std::vector<ActivityItem>& items) {
    std::string text;
    std::optional<SharedPicture> picture;
    for (const auto& item : items) {
        if (item.kind == ActivityItem::Kind::Picture) {
            // With several pictures in the list, the last one is shared.
            picture = item.picture;
            continue;
        }
        // Texts are joined by line breaks: "a" and "b" become "a", a break, then "b", with none at
        // either end.
        if (!text.empty()) text += "\n";
        text += item.value;
    }
    share(text, picture);
}

void LinuxShareSheet::showSharePopup(const SharePopup& popup) {
    std::string text = popup.message;
    // The link goes on its own line after the message, or stands alone when the message is empty.
    if (popup.link) text += (text.empty() ? "" : "\n") + *popup.link;
    share(text, popup.picture);
}

bool LinuxUrlOpener::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        std::fprintf(stderr, "urls: refused an address that is neither a web nor a mail address\n");
        return false;
    }
    return DesktopPortal::openUri(std::string(url));
}

}  // namespace engine
