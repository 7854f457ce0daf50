#pragma once

#include <functional>
#include <string>

#include "engine/services/Clipboard.h"
#include "engine/services/Files.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/UrlOpener.h"

namespace engine {

// Linux phones have no share sheet. Shared text (with its link) goes to the clipboard and a toast says
// so; a shared picture is offered to the app the user picks through the desktop portal.
class LinuxShareSheet : public ShareSheet {
  public:
    LinuxShareSheet(const Files& files, Clipboard& clipboard, std::function<void(const std::string&)> toast);

    bool canShowActivitySheet() const override { return true; }
    void showActivitySheet(const std::vector<ActivityItem>& items) override;
    bool canShowSharePopup(std::string_view channel) const override { return channel == "social"; }
    void showSharePopup(const SharePopup& popup) override;

    static constexpr const char* kCopiedToast = "Copiado al portapapeles";

  private:
    void share(const std::string& text, const std::optional<SharedPicture>& picture);

    const Files& files_;
    Clipboard& clipboard_;
    std::function<void(const std::string&)> toast_;
};

// Web and mail addresses, through the desktop portal or xdg-open; any other address is refused.
class LinuxUrlOpener : public UrlOpener {
  public:
    bool openUrl(std::string_view url) override;
};

}  // namespace engine
