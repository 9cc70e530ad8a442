# The Debian package, built by CPack's DEB generator (`cpack --preset package`): the files a
# Debian package holds beyond the plain installation, in the form lintian asks for, and the
# package's control fields. The `package` preset turns it on with Debian's layout for games.

set(QUIRLANE_PACKAGE_MAINTAINER "The Quirlane developers <quirlane@example.org>"
    CACHE STRING "The package's maintainer, as a name and a mail address")

find_program(GZIP gzip REQUIRED)

# The files that go into the package's documentation folder, made in the build folder.
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(madeForPackage ${PROJECT_BINARY_DIR}/packaging)

# The copyright file gives the licence's own text, from LICENSE, in the copyright format's
# layout: every line indented by one space, a blank line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" licenceStart)
string(SUBSTRING "${licence}" ${licenceStart} -1 licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " QUIRLANE_LICENSE_TEXT " ${licence}")
configure_file(${packaging}/copyright.in ${madeForPackage}/copyright @ONLY)

set(QUIRLANE_INSTALLED_GAME ${CMAKE_INSTALL_FULL_BINDIR}/quirlane)
configure_file(${packaging}/quirlane.desktop.in ${madeForPackage}/quirlane.desktop @ONLY)
configure_file(${packaging}/changelog.in ${madeForPackage}/changelog @ONLY)

# Manual pages and changelogs are shipped compressed, with no name nor time in the gzip header,
# so that the same sources give the same package. The English and the French man page share
# their name, so each is compressed in a folder named as the one it is installed in.
set(toCompress ${PROJECT_SOURCE_DIR}/man/quirlane.6 ${PROJECT_SOURCE_DIR}/man/fr/quirlane.6
              ${madeForPackage}/changelog)
set(compressedNames man6/quirlane.6 fr/man6/quirlane.6 changelog)
set(compressed)
foreach(source name IN ZIP_LISTS toCompress compressedNames)
  set(copy ${madeForPackage}/compressed/${name})
  cmake_path(GET copy PARENT_PATH folder)
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})

install(FILES ${madeForPackage}/compressed/man6/quirlane.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${madeForPackage}/compressed/fr/man6/quirlane.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man6)
install(FILES ${madeForPackage}/copyright ${madeForPackage}/compressed/changelog.gz
              ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LISEZMOI.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${madeForPackage}/quirlane.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirlane)
set(CPACK_PACKAGE_VENDOR "The Quirlane developers")
set(CPACK_PACKAGE_CONTACT ${QUIRLANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French six-letter word-guessing game for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Quirlane is a word-guessing game in French for the text console: guess a\n"
    "secret word of six letters, and every guess is written on a board with the\n"
    "number of its letters that stand in the right place, and nothing more. It\n"
    "plays in colour in any terminal of 80x24 or more.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
