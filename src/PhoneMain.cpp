// The Linux phone's entry point: the app with its identity on the phone's platform layer.

#include "app/App.h"
#include "app/AppIdentity.h"
#include "engine/linux/PhoneProgram.h"

int main(int argc, char** argv) {
    const engine::AppIdentity app = brioluz::appIdentity();
    const engine::PhoneIdentity identity{.appId = app.packageName,
                                         .name = app.name,
                                         .folder = "brioluz",
                                         .gallery = "Brioluz",
                                         .version = app.version};
    return engine::runPhoneProgram(argc, argv, identity, [](engine::Runtime& runtime) {
        return std::shared_ptr<void>(brioluz::installApp(runtime));
    });
}
