/*
 * Drains SDL's event queue at each poll and turns the events into calls on the engine: mouse
 * events become presses, moves and wheel turns in design coordinates, while editing keys and typed
 * text go to the text receiver that has the focus. Key presses and releases are also raised as
 * engine events, whether or not a field took them. Once the queue is empty, SDL's text input is
 * switched to match the focus that those events left behind.
 */
#include "engine/sdl/EventPump.h"

#include "engine/core/Console.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Input.h"

namespace engine::sdl {
namespace {

std::optional<EditKey> editKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        case SDLK_LEFT: return EditKey::Left;
        case SDLK_RIGHT: return EditKey::Right;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EditKey::Return;
        default: return std::nullopt;
    }
}

// One modifier bit of the mask is enough, so the left and right keys both count.
bool isPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & (KMOD_CTRL | KMOD_GUI))) ||
           (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

void handleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    // Only a press edits text; on a release the field stays null and just the event below is
    // raised.
    if (TextReceiver* field = down ? input().focus() : nullptr) {
        if (const auto key = editKey(event.keysym.sym)) {
            field->pressKey(*key);
        } else if (const TextPtr pasted{isPaste(event.keysym) ? SDL_GetClipboardText() : nullptr}) {
            field->insertText(pasted.get());
        }
    }
    const KeyCode code = event.keysym.sym == SDLK_F4 ? KeyCode::F4 : KeyCode::Other;
    // A held key repeats its edit in the field but raises `KeyPressed` once.
    if (!event.repeat) events().raise(down ? KeyPressed : KeyReleased, code);
}

void handleText(const SDL_Event& event) {
    // SDL leaves this string for the event's receiver to free, so it is owned before the return
    // for a missing focus can skip it.
    const TextPtr longComposition(event.type == SDL_TEXTEDITING_EXT ? event.editExt.text : nullptr);
    TextReceiver* field = input().focus();
    if (!field) return;
    if (event.type == SDL_TEXTINPUT) return field->insertText(event.text.text);
    field->setComposition(longComposition ? longComposition.get() : event.edit.text);
}

void handleInput(const SDL_Event& event, const Viewport& viewport) {
    const auto at = [&](int x, int y) { return viewport.toDesign({static_cast<float>(x), static_cast<float>(y)}); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input().press(at(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input().release(at(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: input().move(at(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL: input().wheel(at(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_TEXTEDITING_EXT: handleText(event); break;
        default: break;
    }
}

} // namespace

EventPump::Outcome EventPump::poll(const Viewport& viewport) {
    Outcome outcome;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Or-ed, so that a later event of the same poll cannot clear a flag.
        outcome.quit |= event.type == SDL_QUIT;
        outcome.exposed |= event.type == SDL_WINDOWEVENT;
        outcome.texturesLost |= event.type == SDL_RENDER_DEVICE_RESET;
        console::guarded([&] { handleInput(event, viewport); });
    }
    followFocus(viewport);
    return outcome;
}

void EventPump::followFocus(const Viewport& viewport) {
    const TextReceiver* field = input().focus();
    if (!field) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    const SDL_Rect caret = viewport.toPixels(field->caretBox());
    // Read before starting, since `SDL_StartTextInput` changes the answer. A fresh start sends the
    // caret box even if it equals the last one.
    const bool starting = !SDL_IsTextInputActive();
    if (starting) SDL_StartTextInput();
    if (starting || !SDL_RectEquals(&caret, &candidateAnchor_)) {
        candidateAnchor_ = caret;
        SDL_SetTextInputRect(&candidateAnchor_);
    }
}

} // namespace engine::sdl
