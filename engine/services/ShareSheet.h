#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/BaseDirectory.h"

namespace engine {

// A picture file handed to the share sheet, by base directory and name.
struct SharedPicture {
    BaseDirectory directory = BaseDirectory::Temporary;
    std::string name;
};

// One item of the iOS activity sheet.
struct ActivityItem {
    enum class Kind { Text, Link, Picture };
    Kind kind = Kind::Text;
    std::string value;  // the text or the link
    SharedPicture picture;

    static ActivityItem text(std::string t) { return {Kind::Text, std::move(t), {}}; }
    static ActivityItem link(std::string url) { return {Kind::Link, std::move(url), {}}; }
    static ActivityItem pictureFile(BaseDirectory dir, std::string name) {
        return {Kind::Picture, {}, {dir, std::move(name)}};
    }
};

// What the Android share popup of a channel ("social") is shown with.
struct SharePopup {
    std::string channel = "social";
    std::string message;
    std::optional<SharedPicture> picture;
    std::optional<std::string> link;
};

// The phone's share facilities: the iOS activity sheet and the Android share popup.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;

    virtual bool canShowActivitySheet() const = 0;
    virtual void showActivitySheet(const std::vector<ActivityItem>& items) = 0;
    virtual bool canShowSharePopup(std::string_view channel) const = 0;
    virtual void showSharePopup(const SharePopup& popup) = 0;
};

}  // namespace engine
