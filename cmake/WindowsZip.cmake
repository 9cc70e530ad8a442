# What the Windows zip holds, in one folder: quirlane.exe, the list beside it (which the game
# plays when the folder it is started in has none), the guides and the licence. `cpack --preset
# windows` packs it as quirlane-<version>-windows-x86_64.zip.
install(TARGETS quirlane RUNTIME DESTINATION .)
install(FILES data/list.qrl README.md LISEZMOI.md LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quirlane)
set(CPACK_PACKAGE_FILE_NAME quirlane-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
