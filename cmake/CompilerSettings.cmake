# Settings every target of the project shares, gathered in one interface target.
add_library(quirlane_settings INTERFACE)
add_library(quirlane::settings ALIAS quirlane_settings)

target_compile_options(quirlane_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                       -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
# GCC 12's optimiser sees an overlapping memcpy in libstdc++ wherever a text is put in front of
# a temporary string ("a" + std::to_string(n)), a false positive (GCC bugs 105329 and 105651)
# that comes and goes with inlining. The game copies no memory that could overlap.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quirlane_settings INTERFACE -Wno-restrict)
endif()
if(QUIRLANE_WARNINGS_AS_ERRORS)
  target_compile_options(quirlane_settings INTERFACE -Werror)
endif()

# The fuzz targets run under the same sanitizers as the asan preset's tests.
if(QUIRLANE_SANITIZE OR QUIRLANE_FUZZ)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(quirlane_settings INTERFACE ${sanitizers})
  target_link_options(quirlane_settings INTERFACE ${sanitizers})
endif()

# libFuzzer steers by the coverage of the code under test, so every library is instrumented for
# it; only the fuzz targets themselves link the fuzzer's runtime and its main.
if(QUIRLANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUIRLANE_FUZZ needs clang, which ships libFuzzer (the fuzz preset uses "
                        "clang++); this is ${CMAKE_CXX_COMPILER_ID}")
  endif()
  target_compile_options(quirlane_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Emscripten leaves exceptions off unless asked, and the game's failures and its end travel as
# exceptions. -fwasm-exceptions would be smaller, but binaryen cannot yet combine it with the
# asynchronous waits the browser build needs (ASYNCIFY).
if(EMSCRIPTEN)
  target_compile_options(quirlane_settings INTERFACE -fexceptions)
  target_link_options(quirlane_settings INTERFACE -fexceptions)
endif()
