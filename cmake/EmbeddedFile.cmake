# Writes a C++ source that holds a file's bytes in the program, for a program that has no
# installed file to read them from: the definition of
#
#   std::span<const std::uint8_t> FUNCTION();
#
# which HEADER declares, returning every byte of INPUT. Run at build time, so that the source
# follows the file:
#
# cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DFUNCTION=<namespace::name> -DHEADER=<header.h>
#       -P EmbeddedFile.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable INPUT OUTPUT FUNCTION HEADER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "EmbeddedFile.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT FUNCTION MATCHES "^(.+)::([A-Za-z_][A-Za-z0-9_]*)$")
  message(FATAL_ERROR "FUNCTION must name a function in a namespace: ${FUNCTION}")
endif()
set(namespace ${CMAKE_MATCH_1})
set(name ${CMAKE_MATCH_2})

file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  # C++ has no array of no element, and nothing the program embeds is empty.
  message(FATAL_ERROR "${INPUT} is empty")
endif()
math(EXPR size "${digits} / 2")

# Twelve bytes a line, indented by four: "    0x12, 0x34, ...".
set(bytes "")
set(lineDigits 24)
foreach(start RANGE 0 ${digits} ${lineDigits})
  if(start LESS digits)
    string(SUBSTRING "${hex}" ${start} ${lineDigits} line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" " 0x\\1," line "${line}")
    string(APPEND bytes "   ${line}\n")
  endif()
endforeach()

cmake_path(GET INPUT FILENAME inputName)
set(template [=[
// Made by cmake/EmbeddedFile.cmake from @inputName@ (@size@ bytes) at build time: not to be edited.
#include <cstdint>
#include <span>

#include "@HEADER@"

namespace @namespace@ {

namespace {

constexpr std::uint8_t bytes[] = {
@bytes@};

}  // namespace

std::span<const std::uint8_t> @name@() {
    return bytes;
}

}  // namespace @namespace@
]=])
# Written every time, even when it holds what it held: the build runs this when the file is newer
# than the source, and an older source would have it run again at every build.
string(CONFIGURE "${template}" source @ONLY)
file(WRITE ${OUTPUT} "${source}")
