#include "shared/reminders.h"

namespace brioluz {

// Stand-in until the reminder scheduler is built: will top up the pending reminders.
void manageNotification(AppContext&) {}

}  // namespace brioluz
