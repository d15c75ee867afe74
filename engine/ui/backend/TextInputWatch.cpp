/*
 * Passes SDL text-input events to a callback through an event watch, registered and removed with
 * the object.
 */
#include "engine/ui/backend/TextInputWatch.h"

#include <SDL.h>

namespace Orvo {

namespace {

int Watch(void* data, SDL_Event* event) {
    if (event->type == SDL_TEXTINPUT)
        (*static_cast<std::function<void(const char*)>*>(data))(event->text.text);
    return 0;
}

} // namespace

TextInputWatch::TextInputWatch(std::function<void(const char*)> onText) : onText(std::move(onText)) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL keeps this member's address, not a copy, so the object must stay put until the
        // destructor removes the watch.
        SDL_AddEventWatch(&Watch, &this->onText);
        watching = true;
    }
}

TextInputWatch::~TextInputWatch() {
    if (watching && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_DelEventWatch(&Watch, &onText);
}

} // namespace Orvo
