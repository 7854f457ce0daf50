// The Linux phone's entry point: the app with its identity on the phone's platform layer.

#include "app/App.h"
#include "engine/linux/PhoneProgram.h"

int main(int argc, char** argv) {
    const engine::PhoneIdentity identity{.appId = "com.brioluz.frases",
                                         .name = "Brioluz",
                                         .folder = "brioluz",
                                         .gallery = "Brioluz",
                                         .version = "1.6.5"};
    return engine::runPhoneProgram(argc, argv, identity, [](engine::Runtime& runtime) {
        return std::shared_ptr<void>(brioluz::installApp(runtime));
    });
}
