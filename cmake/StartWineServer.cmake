# Starts a persistent wine server for the prefix WINEPREFIX names, for the tests that run programs
# under wine, with wine's own services running:
# cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DWINEPREFIX=<prefix> -P StartWineServer.cmake
#
# A server that the listing of the tests started may still be running: it is waited for, as it ends
# soon after its last program, since a second server cannot start beside it. The new one leaves
# for the background at once. Its standard streams go to /dev/null rather than to ctest's pipes,
# which ctest would otherwise wait on for as long as the server runs.
cmake_minimum_required(VERSION 3.25)

set(ENV{WINEPREFIX} ${WINEPREFIX})
execute_process(COMMAND ${WINESERVER} --wait
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
execute_process(COMMAND ${WINESERVER} --persistent
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
  RESULT_VARIABLE started)
if(NOT started EQUAL 0)
  message(FATAL_ERROR "${WINESERVER} --persistent failed (${started}) for ${WINEPREFIX}")
endif()

# The first program that runs under the server starts wine's services, which stay as long as the
# server does, holding the standard streams they were given: a command that does nothing starts
# them here, on /dev/null, rather than on the first test's pipes, which ctest would wait on.
set(ENV{WINEDEBUG} -all)
execute_process(COMMAND ${WINE} cmd.exe /c exit
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
  RESULT_VARIABLE ran TIMEOUT 120)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${WINE} cmd.exe /c exit failed (${ran}) for ${WINEPREFIX}")
endif()
