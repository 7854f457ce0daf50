#pragma once
// The daily reminders: keeping a batch of quote notifications handed to the phone.

namespace brioluz {

struct AppContext;

// Starts a top-up of the scheduled reminders when they are switched on.
void manageNotification(AppContext& ctx);

}  // namespace brioluz
