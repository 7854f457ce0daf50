/*
 * Carries out a tap on a shade entry by telling the notification service the app's state and
 * acting on the answer: dispatch, resume and then dispatch, or nothing.
 */
#include "engine/sim/ShadeTapping.h"

namespace engine {

AppRunState appRunState(AppState state) {
    switch (state) {
        case AppState::Active:
            return AppRunState::Active;
        case AppState::Suspended:
            return AppRunState::Suspended;
        case AppState::NotStarted:
        case AppState::Closed:
            return AppRunState::Closed;
    }
    // Reached only by a value outside the enumerators, which counts as closed.
    return AppRunState::Closed;
}

ShadeTap tapShadeEntry(SimPhone& phone, const Runtime& runtime, std::size_t index,
                       const std::function<void()>& resume) {
    ShadeTap tap = phone.notifications().tapShade(index, appRunState(runtime.state()));
    switch (tap.action) {
        case ShadeTap::Action::Dispatch:
            phone.notifications().dispatch(tap.event);
            break;
        case ShadeTap::Action::ResumeThenDispatch:
            // The event goes out only after this callback returns, so it must finish the resume
            // itself, not schedule it.
            if (resume) resume();
            phone.notifications().dispatch(tap.event);
            break;
        case ShadeTap::Action::None:
        case ShadeTap::Action::ColdStart:
            break;
    }
    return tap;
}

}  // namespace engine
