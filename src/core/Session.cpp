/*
 * Both functions clear a flag as they read it, so asking again gives false until it is set.
 */
#include "core/Session.h"

namespace brioluz {

bool Session::takePromptStart() {
    if (!promptStartPending) return false;
    promptStartPending = false;
    return true;
}

bool Session::takeRateMomentAfterReminder() {
    if (!openedFromReminder) return false;
    openedFromReminder = false;
    return takePromptStart();
}

}  // namespace brioluz
