/*
 * Turns what the app shares into two results: an outbox line that records the content and a sheet
 * that shows it. Both entry points do nothing, and log nothing, when sharing is unavailable.
 * Pictures are recorded by directory, name and size, not by their pixels.
 */
#include "engine/sim/services/SimShareSheet.h"

#include <filesystem>
#include <system_error>

namespace engine {

using nlohmann::ordered_json;

SimShareSheet::SimShareSheet(const Files& files, Outbox& outbox, PhoneSheets& sheets, bool available)
    : files_(files), outbox_(outbox), sheets_(sheets), available_(available) {}

// Only the "social" channel has a popup; any other name is refused even when sharing is available.
bool SimShareSheet::canShowSharePopup(std::string_view channel) const {
    return available_ && channel == "social";
}

// The picture as the receiver would find it: its size shows whether the file was really there.
ordered_json SimShareSheet::describe(const SharedPicture& picture) const {
    ordered_json j = {{"directory", baseDirectoryName(picture.directory)}, {"name", picture.name}};
    std::error_code ec;
    auto path = files_.path(picture.name, picture.directory);
    // The error_code overload reports a missing file through ec instead of throwing.
    auto size = path ? std::filesystem::file_size(*path, ec) : 0;
    // An empty file gives 0, while -1 means that no path was found or the size could not be read.
    j["bytes"] = path && !ec ? static_cast<long long>(size) : -1;
    return j;
}

void SimShareSheet::showActivitySheet(const std::vector<ActivityItem>& items) {
    if (!available_) return;
    // Starting from an explicit array makes an empty item list log as [] and not as null.
    ordered_json list = ordered_json::array();
    PhoneSheet sheet{"share", "Compartir", {}};
    for (const auto& item : items) {
        switch (item.kind) {
            case ActivityItem::Kind::Text:
                list.push_back({{"type", "text"}, {"value", item.value}});
                sheet.lines.push_back(item.value);
                break;
            case ActivityItem::Kind::Link:
                list.push_back({{"type", "link"}, {"value", item.value}});
                sheet.lines.push_back(item.value);
                break;
            case ActivityItem::Kind::Picture: {
                ordered_json picture = describe(item.picture);
                picture["type"] = "picture";
                list.push_back(picture);
                sheet.lines.push_back("[" + item.picture.name + "]");
                break;
            }
        }
    }
    outbox_.append("share", {{"sheet", "activity"}, {"items", list}});
    sheets_.present(std::move(sheet));
}

void SimShareSheet::showSharePopup(const SharePopup& popup) {
    // Checked again here, so a caller that skipped canShowSharePopup() leaves neither a line nor a
    // sheet.
    if (!canShowSharePopup(popup.channel)) return;
    ordered_json line = {{"sheet", "popup"}, {"channel", popup.channel}, {"message", popup.message}};
    PhoneSheet sheet{"share", "Compartir", {popup.message}};
    // The picture and link are optional; an absent one leaves out its key and its sheet line.
    if (popup.picture) {
        line["picture"] = describe(*popup.picture);
        sheet.lines.push_back("[" + popup.picture->name + "]");
    }
    if (popup.link) {
        line["link"] = *popup.link;
        sheet.lines.push_back(*popup.link);
    }
    outbox_.append("share", line);
    sheets_.present(std::move(sheet));
}

}  // namespace engine
