# The layers' rule, read from the sources: no file of the console, the game, the wiring above it,
# the terminal protocol, the Windows console's protocol or the parts the homes share talks to a
# system. Each includes only the C++ standard library (none of its headers that reach files,
# threads or signals) and the folders it stands on, so that a system header (unistd.h, termios.h,
# poll.h, signal.h, fcntl.h, sys/...) or a layer above it is caught however it comes in.
#
# cmake -DSOURCE_DIR=<the project's sources> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Each folder of src/ that has no system code, and the folders its quoted includes may name.
set(mayInclude_console console)
set(mayInclude_game console game version.h)
set(mayInclude_terminal console terminal)
set(mayInclude_app console game app)
set(mayInclude_platform console platform version.h)
set(mayInclude_wincon console terminal wincon)
# The C++ standard library's headers that reach the system: streams on files, the file system,
# threads and their sleeps, signals.
set(systemOfTheStandardLibrary csignal filesystem fstream iostream thread)

set(failures "")
foreach(layer console game terminal app platform wincon)
  file(GLOB sources ${SOURCE_DIR}/src/${layer}/*)
  if(NOT sources)
    string(APPEND failures "src/${layer}/ holds no source: the check no longer reads the layers\n")
  endif()
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(include IN LISTS includes)
      if(include MATCHES "<([^>]*)>")
        set(header "${CMAKE_MATCH_1}")
        if(header MATCHES "[./]" OR header IN_LIST systemOfTheStandardLibrary)
          string(APPEND failures "${name} includes <${header}>, which reaches the system\n")
        endif()
      elseif(include MATCHES "\"([^\"/]*)(/[^\"]*)?\"")
        if(NOT CMAKE_MATCH_1 IN_LIST mayInclude_${layer})
          string(APPEND failures "${name} includes \"${CMAKE_MATCH_1}${CMAKE_MATCH_2}\", "
                                 "from outside what src/${layer}/ stands on\n")
        endif()
      else()
        string(APPEND failures "${name}: an include that cannot be read: ${include}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
