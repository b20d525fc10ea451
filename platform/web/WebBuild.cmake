# The web build's compiler settings (emscripten), included by the top-level CMakeLists.txt before
# any target. Coroutines resume each other by symmetric transfer, which needs tail calls; tail
# calls rule out emscripten's JavaScript exceptions and Asyncify, so exceptions are wasm's own
# and there are no threads.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# What the web build's libc++ lacks of C++20, before its own headers.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# The coroutine shim is std::experimental's by design; clang 14 warns at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
