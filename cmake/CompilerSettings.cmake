# Settings every target of the project shares, gathered in one interface target.
add_library(quirlane_settings INTERFACE)
add_library(quirlane::settings ALIAS quirlane_settings)

target_compile_options(quirlane_settings INTERFACE -Wall -Wextra -Wpedantic)
if(QUIRLANE_WARNINGS_AS_ERRORS)
  target_compile_options(quirlane_settings INTERFACE -Werror)
endif()

if(QUIRLANE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(quirlane_settings INTERFACE ${sanitizers})
  target_link_options(quirlane_settings INTERFACE ${sanitizers})
endif()
