#include "e2d/desktop/SdlInput.h"

#include <SDL.h>

#include "e2d/FrameLoop.h"

namespace e2d::desktop {

namespace {
constexpr int kTouchId = 0;

bool toDesign(int x, int y, float pixelsPerUnit, Vec2& out) {
    const View* view = FrameLoop::getInstance().getView();
    if (!view) return false;
    out = view->pixelToDesign(Vec2(float(x) * pixelsPerUnit, float(y) * pixelsPerUnit));
    return true;
}
}  // namespace

KeyCode SdlInput::translateKey(int sdlKey) {
    switch (sdlKey) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_p: return KeyCode::P;
        case SDLK_F11: return KeyCode::F11;
        default: return KeyCode::Unknown;
    }
}

void SdlInput::cancel() {
    if (source_ == Source::None) return;
    source_ = Source::None;
    host_.touchCancelled(kTouchId);
}

void SdlInput::keyTouch(KeyCode key, bool down) {
    bool& held = key == KeyCode::Space ? spaceDown_ : upDown_;
    if (held == down) return;  // key repeat, or a release of a key pressed before focus came
    held = down;
    const View* view = FrameLoop::getInstance().getView();
    if (down && source_ == Source::None && view) {
        const Size s = view->getVisibleSize();
        const Vec2 o = view->getVisibleOrigin();
        source_ = Source::Keys;
        host_.touchBegan(kTouchId, Vec2(o.x + s.width * keyTouchPoint_.x, o.y + s.height * keyTouchPoint_.y));
    } else if (!down && source_ == Source::Keys && !spaceDown_ && !upDown_) {
        source_ = Source::None;
        const Size s = view ? view->getVisibleSize() : Size();
        const Vec2 o = view ? view->getVisibleOrigin() : Vec2();
        host_.touchEnded(kTouchId, Vec2(o.x + s.width * keyTouchPoint_.x, o.y + s.height * keyTouchPoint_.y));
    }
}

void SdlInput::key(KeyCode key, bool down) {
    if (key == KeyCode::Space || key == KeyCode::Up) keyTouch(key, down);
    if (key == KeyCode::Unknown) return;
    if (down) {
        host_.keyPressed(key);
    } else {
        host_.keyReleased(key);
    }
}

SdlInput::Request SdlInput::handle(const SDL_Event& event, float pixelsPerUnit) {
    Vec2 p;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || source_ != Source::None) break;
            if (!toDesign(event.button.x, event.button.y, pixelsPerUnit, p)) break;
            source_ = Source::Mouse;
            host_.touchBegan(kTouchId, p);
            break;
        case SDL_MOUSEMOTION:
            if (source_ == Source::Mouse && toDesign(event.motion.x, event.motion.y, pixelsPerUnit, p)) {
                host_.touchMoved(kTouchId, p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || source_ != Source::Mouse) break;
            source_ = Source::None;
            if (toDesign(event.button.x, event.button.y, pixelsPerUnit, p)) {
                host_.touchEnded(kTouchId, p);
            } else {
                host_.touchCancelled(kTouchId);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && source_ == Source::Mouse) cancel();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode sym = event.key.keysym.sym;
            const bool altEnter =
                (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
            if (down && !event.key.repeat && (sym == SDLK_F11 || altEnter)) return Request::ToggleFullscreen;
            if (altEnter) break;  // the fullscreen chord is not an Enter for the game
            if (!event.key.repeat) key(translateKey(sym), down);
            break;
        }
        default: break;
    }
    return Request::None;
}

}  // namespace e2d::desktop
