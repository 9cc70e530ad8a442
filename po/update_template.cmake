# Writes po/quirlane.pot again from the sources: `cmake --build <build> --target update-pot`.
# Then `--target update-po` merges it into every translation, for the translators to complete.

include(${CMAKE_CURRENT_LIST_DIR}/extract_messages.cmake)
set(template ${SOURCE_DIR}/po/quirlane.pot)
quirlane_extract_messages(${template})
# The title xgettext leaves for a human to write.
file(READ ${template} text)
string(REPLACE "# SOME DESCRIPTIVE TITLE."
       "# The messages of Quirlane's own, outside the game's screens." text "${text}")
file(WRITE ${template} "${text}")
