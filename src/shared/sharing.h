#pragma once
// Sharing the app and its quotes through the phone's share sheet.

#include <string_view>

namespace brioluz {

struct AppContext;

// Hands the recommendation message with the app's store link to the share sheet; `channel` names the
// menu it came from ("social").
void shareApp(AppContext& ctx, std::string_view channel);

}  // namespace brioluz
