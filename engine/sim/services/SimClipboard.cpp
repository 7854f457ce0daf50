/*
 * Keeps the copied text in memory and, with the desktop backend, also passes it to SDL, whose
 * clipboard is then asked first on reading; memory answers when that holds no text.
 */
#include "engine/sim/services/SimClipboard.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

SimClipboard::SimClipboard(Outbox& outbox, Backend backend) : outbox_(outbox), backend_(backend) {}

void SimClipboard::put(std::string_view text) {
    memory_ = std::string(text);
    if (backend_ == Backend::Desktop && SDL_SetClipboardText(memory_.c_str()) != 0)
        std::fprintf(stderr, "clipboard: the desktop clipboard refused the text: %s\n", SDL_GetError());
}

void SimClipboard::setText(std::string_view text) {
    put(text);
    outbox_.append("clipboard", {{"text", text}});
}

std::string SimClipboard::text() const {
    if (backend_ == Backend::Desktop && SDL_HasClipboardText()) {
        // SDL hands over an allocated string, so it is copied before being freed.
        char* desktop = SDL_GetClipboardText();
        std::string result = desktop ? desktop : "";
        SDL_free(desktop);
        return result;
    }
    return memory_;
}

}  // namespace engine
