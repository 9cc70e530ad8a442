# The programs some tests and the bench need beyond the compiler, GoogleTest and libvterm, and
# root for the tests that give a file to another user: a build folder where one is missing leaves
# out what needs it and says so, once for each missing piece, so that the game and the rest of its
# tests build anywhere CMake and a compiler are, and no test that is built skips. Continuous
# integration must run everything: with the environment variable QUIRLANE_REQUIRE_EVERY_TEST=1,
# anything left out fails the configure step.

# Says why something is left out of this build folder: what is missing, the Debian package that
# has it, and what is left out for it, given in one or more pieces that make one line. Kept for
# quirlane_require_every_test().
function(quirlane_leave_out)
  string(JOIN "" reason ${ARGV})
  message(STATUS "${reason}")
  set_property(GLOBAL APPEND PROPERTY QUIRLANE_LEFT_OUT "${reason}")
endfunction()

# Finds programs given as triples: the cache variable to hold the program's path, the program's
# name and the Debian package that has it; without one of them, `consequence` ("the ... test is
# left out") is what the build tells. `found` is set to TRUE when every one is there. A path given
# on the command line (-DQUIRLANE_LINTIAN=...) is taken as it is, and counts as missing when there
# is no file there.
function(quirlane_find_programs found consequence)
  list(LENGTH ARGN count)
  math(EXPR rest "${count} % 3")
  if(count EQUAL 0 OR NOT rest EQUAL 0)
    message(FATAL_ERROR "quirlane_find_programs: give each program as a variable, a name and a "
                        "Debian package")
  endif()
  set(all TRUE)
  while(ARGN)
    list(POP_FRONT ARGN variable program package)
    find_program(${variable} ${program})
    if(NOT ${variable} OR NOT EXISTS "${${variable}}" OR IS_DIRECTORY "${${variable}}")
      quirlane_leave_out("${program} not found (Debian package ${package}): ${consequence}")
      set(all FALSE)
    endif()
  endwhile()
  set(${found} ${all} PARENT_SCOPE)
endfunction()

# Sets `result` to TRUE when the user who configures the build folder is root, the one user who
# can give a file to another (chown), FALSE otherwise.
function(quirlane_configured_as_root result)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed OR NOT uid MATCHES "^[0-9]+$")
    message(FATAL_ERROR "id -u did not give the configuring user's number: ${failed}")
  endif()
  if(uid EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Adds the tests of the GoogleTest program `target` but those whose names match a pattern of the
# list `leftOut` (gtest's wildcards), the ones that need what this build folder lacks. They are
# listed when ctest runs rather than after the build, so that a configure step that finds more, or
# less, changes the list without the program being built again.
function(quirlane_discover_tests target leftOut)
  if(leftOut)
    list(JOIN leftOut ":" patterns)
    gtest_discover_tests(${target} TEST_FILTER "-${patterns}" DISCOVERY_MODE PRE_TEST ${ARGN})
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${ARGN})
  endif()
endfunction()

# Called once everything is configured: fails when QUIRLANE_REQUIRE_EVERY_TEST=1 and anything
# was left out, naming every piece.
function(quirlane_require_every_test)
  set(required "$ENV{QUIRLANE_REQUIRE_EVERY_TEST}")
  if(NOT required MATCHES "^[01]?$")
    message(FATAL_ERROR "QUIRLANE_REQUIRE_EVERY_TEST is \"${required}\": set it to 1 to require "
                        "every test and the bench, or to 0 or nothing to let the build leave out "
                        "those whose programs are missing")
  endif()
  get_property(leftOut GLOBAL PROPERTY QUIRLANE_LEFT_OUT)
  if(required STREQUAL "1" AND leftOut)
    list(JOIN leftOut "\n  " listed)
    message(FATAL_ERROR "QUIRLANE_REQUIRE_EVERY_TEST=1, and this build would leave out:\n"
                        "  ${listed}\n"
                        "Install what is missing (sudo tools/install-debian-packages.sh); the "
                        "tests that take root need a build folder that root configures.")
  endif()
endfunction()

# Keeps one wine server, `wineserver`, running for the wine prefix `prefix` while the tests that
# require the fixture `fixture` run `wine`, started by the test <fixture>.Start and ended by
# <fixture>.Stop. Without
# it each program under wine starts a server that ends soon after the last one, and a program that
# starts as it ends can fail at once, saying nothing.
function(quirlane_wine_server_fixture fixture prefix wine wineserver)
  add_test(NAME ${fixture}.Start
    COMMAND ${CMAKE_COMMAND} -DWINE=${wine} -DWINESERVER=${wineserver} -DWINEPREFIX=${prefix}
            -P ${PROJECT_SOURCE_DIR}/cmake/StartWineServer.cmake)
  set_tests_properties(${fixture}.Start PROPERTIES FIXTURES_SETUP ${fixture})
  add_test(NAME ${fixture}.Stop
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} ${wineserver} --kill)
  set_tests_properties(${fixture}.Stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

# Unicode's own data (EastAsianWidth.txt and Scripts.txt, Debian's package unicode-data), which the
# glyphs of ambiguous width are checked against: its folder in QUIRLANE_UNICODE_DATA, and in the
# list `leftOut` nothing, or, when it is missing, the check's tests, with QUIRLANE_UNICODE_DATA
# empty. A cross build looks on this machine, where its tests read the data (wine through its
# drive Z:, the machine's /).
function(quirlane_find_unicode_data leftOut)
  find_path(QUIRLANE_UNICODE_DATA EastAsianWidth.txt PATHS /usr/share/unicode NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT QUIRLANE_UNICODE_DATA OR NOT EXISTS "${QUIRLANE_UNICODE_DATA}/Scripts.txt")
    quirlane_leave_out("Unicode's EastAsianWidth.txt and Scripts.txt not found (Debian package "
                       "unicode-data): the check of the glyphs of ambiguous width is left out")
    set(QUIRLANE_UNICODE_DATA "" PARENT_SCOPE)
    set(${leftOut} AmbiguousWidth.* PARENT_SCOPE)
  else()
    set(${leftOut} "" PARENT_SCOPE)
  endif()
endfunction()

# The DLL overrides a wine prefix of the tests is made with: wine's .NET and HTML engines stay
# uninstalled (a new prefix would offer to download them) and its menu builder off (it would write
# desktop entries into the home folder).
set(QUIRLANE_WINE_DLL_OVERRIDES "mscoree,mshtml,winemenubuilder.exe=d")

# The target `target`, which makes the wine prefix `prefix` for the tests once, when they are
# built: a first run of wine makes one otherwise, and tests run at once must not each begin to.
# No display is used. The prefix is made again when wine changes, which would otherwise update it
# as the first tests run.
function(quirlane_wine_prefix target prefix wine wineboot wineserver)
  file(REAL_PATH ${wine} wineProgram)
  add_custom_command(OUTPUT ${prefix}.made
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${prefix} ${prefix}.made
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            WINEPREFIX=${prefix} WINEDEBUG=-all WINEDLLOVERRIDES=${QUIRLANE_WINE_DLL_OVERRIDES}
            ${wineboot} -i
    # The prefix is whole once its server has written the registry out and ended.
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} ${wineserver} -w
    COMMAND ${CMAKE_COMMAND} -E touch ${prefix}.made
    DEPENDS ${wineProgram}
    COMMENT "Making a wine prefix for the tests in ${prefix}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${prefix}.made)
endfunction()
