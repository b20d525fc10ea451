// The page's entry: the options from the page's address (the page's script turns ?lang=en&ads=nofill
// into --lang en --ads nofill), then the game on the browser's animation frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app-web/WebProgram.h"
#include "app/CommandLine.h"
#include "core/Logger.h"

namespace {

larkspur::WebProgram* program = nullptr;

// The JavaScript of EM_JS keeps its own layout.
// clang-format off
EM_JS(void, larkspur_show_failure, (const char* message), { Module["larkspurFailed"](UTF8ToString(message)); });
// clang-format on

void Fail(const std::string& message) {
    std::fprintf(stderr, "larkspur: the game could not start: %s\n", message.c_str());
    larkspur_show_failure(message.c_str());
}

void Frame() {
    program->Frame();
    if (program->Failure()) {
        Fail(*program->Failure());
        emscripten_cancel_main_loop();
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    program->VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

// What the page's script calls, between frames.
extern "C" {
EMSCRIPTEN_KEEPALIVE void larkspur_automation(const char* line) {
    if (program) program->Automation(line);
}
EMSCRIPTEN_KEEPALIVE void larkspur_back() {
    if (program) program->Back();
}
EMSCRIPTEN_KEEPALIVE void larkspur_page_leaving() {
    if (program) program->PageLeaving();
}
EMSCRIPTEN_KEEPALIVE void larkspur_later_assets_arrived() {
    if (program) program->LaterAssetsArrived();
}
}

int main(int argc, char** argv) {
    using namespace larkspur;
    CommandLine cl;
    try {
        cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        Fail(e.what());
        return 0;
    }
    if (cl.verbose) Logger::SetStandardErrorSink();
    try {
        // Lives as long as the page: a page is closed, never returned from.
        program = new WebProgram(cl);
    } catch (const std::exception& e) {
        Fail(e.what());
        return 0;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}
