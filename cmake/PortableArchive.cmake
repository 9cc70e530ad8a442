# The archive for a Linux without Debian's package, built by CPack's TGZ generator
# (`cpack --preset portable`): quirlane-<version>-linux-<machine>.tar.gz, one folder of the same
# name that plays from wherever a player unpacks it. The `portable` preset turns it on.
#
# The game is linked statically, the C library and gettext, which it holds, included, so that it
# needs no library of the system it is unpacked on. Below the folder the layout is the usual
# installation's: the game finds its list and its catalogues from its own file, ../share/quirlane
# and ../share/locale (src/CMakeLists.txt), and trusts them as the files of the player who
# unpacked them. The guides and the licence stand at the folder's top, where a player looks first.

if(QUIRLANE_DEBIAN_PACKAGE)
  message(FATAL_ERROR "QUIRLANE_PORTABLE and QUIRLANE_DEBIAN_PACKAGE make two different "
                      "packages: turn one of them on")
endif()
if(QUIRLANE_SANITIZE)
  message(FATAL_ERROR "QUIRLANE_PORTABLE links the game statically, which the sanitizers' "
                      "runtimes cannot be: turn QUIRLANE_SANITIZE off")
endif()

# Only the game's own program: the tests, the bench and the build's helpers stay as they are.
# The game calls nothing that glibc serves through NSS (getpwnam, getaddrinfo and the like), which
# a static program would still load from the system's libraries: the linker would warn of it.
target_link_options(quirlane PRIVATE -static)

install(FILES ${PROJECT_SOURCE_DIR}/man/quirlane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/man/fr/quirlane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/LISEZMOI.md
        DESTINATION .)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME quirlane)
set(CPACK_PACKAGE_VENDOR "The Quirlane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French six-letter word-guessing game for the terminal")
# The machine as `uname -m` names it (x86_64, aarch64), which is what a player compares.
set(CPACK_PACKAGE_FILE_NAME quirlane-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The entries root's, so that root, whose tar gives each file the owner the archive names, unpacks
# a game that every player trusts. CMake 4.3 and later only; earlier versions name whoever packed.
set(CPACK_ARCHIVE_UID 0)
set(CPACK_ARCHIVE_GID 0)
include(CPack)
