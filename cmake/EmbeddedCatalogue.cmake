# quirlane_embed_catalogue(<target> <language> <function>)
#
# Builds the catalogue of the program's messages in <language> (po/<language>.po, as po/ makes
# it with msgfmt) into <target>, for a home that has no gettext to read an installed one: a
# source generated at build time defines quirlane::windows::<function>(), which
# windows/built_in_catalogue.h declares, returning the catalogue's bytes. The catalogue is made
# by the target quirlane_catalogues (po/CMakeLists.txt), which is built first, so that the
# source follows po/<language>.po.
function(quirlane_embed_catalogue target language function)
  find_package(Gettext QUIET)
  if(NOT GETTEXT_MSGFMT_EXECUTABLE)
    message(FATAL_ERROR
      "msgfmt was not found: ${target} holds the game's ${language} catalogue, which GNU "
      "gettext's msgfmt makes. Install gettext (Debian: apt install gettext).")
  endif()
  set(catalogue ${PROJECT_BINARY_DIR}/po/${language}/LC_MESSAGES/quirlane.mo)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}/${language}_catalogue.cpp)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbeddedFile.cmake)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${catalogue} -DOUTPUT=${source}
            -DFUNCTION=quirlane::windows::${function} -DHEADER=windows/built_in_catalogue.h
            -P ${script}
    DEPENDS ${catalogue} ${script}
    COMMENT "Building the ${language} catalogue of the program's messages into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  add_dependencies(${target} quirlane_catalogues)
endfunction()
