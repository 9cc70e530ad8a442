# The translations' check, a test of the tests' builds: it fails when a translation lacks a
# message the code marks, or leaves one untranslated or fuzzy (a new English message without its
# French fails it), when po/quirlane.pot is no longer the code's messages, and when gettext is
# reached from code that must say the same in every locale.
#
# Run with XGETTEXT, MSGCMP, MSGFMT, SOURCE_DIR, VERSION and WORK_DIR (a folder of the build's).

include(${CMAKE_CURRENT_LIST_DIR}/extract_messages.cmake)

set(failures "")

# Runs a command of gettext's; its output is added to the failures, after `failure`, when it
# fails, and shown otherwise (msgfmt's statistics).
function(quirlane_expect_success failure)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    set(failures "${failures}${failure}:\n${output}\n" PARENT_SCOPE)
  elseif(NOT output STREQUAL "")
    string(STRIP "${output}" output)
    message(STATUS "${output}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
set(template ${WORK_DIR}/quirlane.pot)
quirlane_extract_messages(${template})

file(STRINGS ${SOURCE_DIR}/po/LINGUAS languages REGEX "^[^#]")
foreach(language IN LISTS languages)
  set(translation ${SOURCE_DIR}/po/${language}.po)
  quirlane_expect_success(
    "po/${language}.po does not translate every message the code marks"
    ${MSGCMP} --no-fuzzy-matching ${translation} ${template})
  quirlane_expect_success(
    "po/${language}.po does not pass msgfmt's checks"
    ${MSGFMT} --check --statistics --output-file=${WORK_DIR}/${language}.mo ${translation})
endforeach()

# Both ways: every message of the code is in the template, and the template holds no other.
set(regenerate "run `cmake --build <build> --target update-pot`, then `--target update-po`")
quirlane_expect_success(
  "po/quirlane.pot lacks messages of the code (${regenerate})"
  ${MSGCMP} --use-untranslated --no-fuzzy-matching ${SOURCE_DIR}/po/quirlane.pot ${template})
quirlane_expect_success(
  "po/quirlane.pot holds messages the code no longer has (${regenerate})"
  ${MSGCMP} --use-untranslated --no-fuzzy-matching ${template} ${SOURCE_DIR}/po/quirlane.pot)

# The game's screens and its error reports are the same in every locale: the game, the console,
# the terminal protocol, the wiring above them and the browser's build never reach the messages'
# translations.
file(GLOB_RECURSE sameInEveryLocale ${SOURCE_DIR}/src/game/* ${SOURCE_DIR}/src/console/*
     ${SOURCE_DIR}/src/terminal/* ${SOURCE_DIR}/src/app/* ${SOURCE_DIR}/web/wasm/*)
foreach(source IN LISTS sameInEveryLocale)
  file(STRINGS ${source} includes REGEX "#include [<\"](libintl|posix/program_locale|\
platform/(translated|message_format|failure_line))\\.h")
  if(includes)
    set(failures "${failures}${source} reaches the messages' translations: ${includes}\n")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
