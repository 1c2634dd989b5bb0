#include "backends/web/WebPage.h"

#include "engine/menu/Menu.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

extern "C" {
void pv_page_listen();
void pv_page_show_ended();
}

EM_JS(int, pv_page_log_debug, (), { return new URLSearchParams(location.search).get('log') === 'debug' ? 1 : 0; });

namespace web {

namespace {
PageListener* listener = nullptr;
engine::Size window;

// A finger's target, however small the button's picture: Material's 48 dp (Apple asks 44 pt).
constexpr double kTouchTargetCssPixels = 48;

// The buttons' hit areas follow the canvas's size on the page, read as each touch begins.
void sizeTouchTargets() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS || cssWidth <= 0) {
        return;
    }
    engine::Menu::setMinimumHitSide(static_cast<float>(kTouchTargetCssPixels * window.width / cssWidth));
}
}  // namespace

void listenToPage(PageListener* pageListener, engine::Size windowUnits) {
    listener = pageListener;
    window = windowUnits;
    pv_page_listen();
}

void showGameEnded() { pv_page_show_ended(); }

bool pageAsksForDebugLog() { return pv_page_log_debug() != 0; }

}  // namespace web

// Called by the page with the phase's number (began, moved, ended, cancelled); x and y are fractions of the canvas from its top-left corner.
extern "C" EMSCRIPTEN_KEEPALIVE void pv_page_touch(int phase, float x, float y) {
    using engine::TouchPhase;
    if (!web::listener || phase < 0 || phase > 3) return;
    const TouchPhase phases[4] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled};
    if (phases[phase] == TouchPhase::Began) web::sizeTouchTargets();
    web::listener->touch(phases[phase], {x * web::window.width, (1.0f - y) * web::window.height});
}

extern "C" EMSCRIPTEN_KEEPALIVE void pv_page_back() {
    if (web::listener) web::listener->backPressed();
}

extern "C" EMSCRIPTEN_KEEPALIVE void pv_page_visibility(int hidden) {
    if (web::listener) web::listener->visibilityChanged(hidden != 0);
}

// A play key or gamepad button (left, right, up, down, action) went down (1) or up (0).
extern "C" EMSCRIPTEN_KEEPALIVE void pv_page_pad_button(int button, int down) {
    using Button = web::PageListener::PadButton;
    if (!web::listener || button < 0 || button > static_cast<int>(Button::Action)) return;
    web::listener->padButton(static_cast<Button>(button), down != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pv_page_pad_stick(float x, float y) {
    if (web::listener) web::listener->padStick(x, y);
}
