# The messages the program marks for translation, as gettext's template: from the homes' entries
# and their system code (src/main.cpp, src/windows_main.cpp, src/posix/, src/windows/) and the
# parts they share (src/platform/), the only code that speaks the user's language (the game's
# screens are the same in every locale). Every file there is read, so that a file added with
# messages of its own cannot be left out. A message is marked by translated(), and the causes given to std::system_error and
# std::runtime_error are messages too, and on Windows those given to failWithLastError, which
# throws a std::system_error; all are translated where main writes the failure.
#
# Used by update_template.cmake and check_translations.cmake, with XGETTEXT, SOURCE_DIR and
# VERSION set.

function(quirlane_extract_messages template)
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/main.cpp
       ${SOURCE_DIR}/src/windows_main.cpp ${SOURCE_DIR}/src/posix/*.cpp ${SOURCE_DIR}/src/posix/*.h ${SOURCE_DIR}/src/platform/*.cpp
       ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/windows/*.cpp ${SOURCE_DIR}/src/windows/*.h)
  list(SORT sources)
  # --keyword= first: gettext's own names are no markers here (gettext("") asks for a catalogue's
  # header, not for a message).
  execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=translated
            --keyword=system_error:3 --keyword=runtime_error:1
            --keyword=failWithLastError:1 --add-comments=TRANSLATORS:
            --no-wrap --package-name=quirlane --package-version=${VERSION}
            "--copyright-holder=The Quirlane developers" --output=${template} ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "xgettext could not extract the messages:\n${output}")
  endif()
  if(NOT output STREQUAL "")
    # A warning of xgettext's (an empty message, a format it cannot read) is a fault in a marked
    # message.
    message(FATAL_ERROR "xgettext warned about the messages:\n${output}")
  endif()
endfunction()
