// What the page's host takes from emscripten.h, for compiling it natively in
// the tests: each EM_JS call into the page's glue is a plain C function that
// the test's page (fake_page.cpp) defines.
#pragma once

#define EMSCRIPTEN_KEEPALIVE
#define EM_JS(ret, name, params, ...) extern "C" ret name params

extern "C" double emscripten_get_now();
extern "C" void emscripten_force_exit(int status);
