#pragma once

#include "engine/services/Clipboard.h"
#include "engine/services/Files.h"
#include "engine/services/Notifications.h"
#include "engine/services/Permissions.h"
#include "engine/services/PhotoLibrary.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/Store.h"
#include "engine/services/SystemControl.h"
#include "engine/services/SystemInfo.h"
#include "engine/services/UrlOpener.h"

namespace engine {

// Every platform service, as the app sees it. The host owns the implementations; they outlive the
// app. `notifications` is null on builds without local notifications.
struct Services {
    Files* files = nullptr;
    PreferenceStore* preferences = nullptr;
    Notifications* notifications = nullptr;
    Permissions* permissions = nullptr;
    ShareSheet* share = nullptr;
    Clipboard* clipboard = nullptr;
    Store* store = nullptr;
    UrlOpener* urls = nullptr;
    PhotoLibrary* photos = nullptr;
    SystemInfo* system = nullptr;
    SystemControl* control = nullptr;
};

}  // namespace engine
