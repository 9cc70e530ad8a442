# Installs the game of the build folder BUILD_DIR into the prefix PREFIX as README's
# `cmake --install` does, stripped, into a folder emptied first, so that what a test may have left
# there is gone. Run by the build for the tests of the installed game (tests/CMakeLists.txt):
# cmake -DBUILD_DIR=<build folder> -DPREFIX=<folder> -P install_for_tests.cmake
foreach(variable BUILD_DIR PREFIX)
  if(NOT ${variable})
    message(FATAL_ERROR "install_for_tests.cmake: give -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed (${failed}):\n"
                      "${output}")
endif()
