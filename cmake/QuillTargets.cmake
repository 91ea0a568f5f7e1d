# SPDX-License-Identifier: MIT
# Shared compile settings and the run-path rules of the suite's programs.

add_library(quill_settings INTERFACE)
target_compile_options(quill_settings INTERFACE -Wall -Wextra
  $<$<BOOL:${QUILL_WERROR}>:-Werror>)
if(QUILL_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main.
  target_compile_options(quill_settings INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quill_settings INTERFACE -fsanitize=address,undefined)
elseif(QUILL_SANITIZE)
  target_compile_options(quill_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quill_settings INTERFACE -fsanitize=address,undefined)
endif()

# quill_program(<name> [CORE <sources...>] [SOURCES <sources...>] [LIBS <targets...>]
#               [BUILD_RPATH <path>])
# A program of the suite. With CORE, its functions are the static library
# <name>_core (linked by the program, its tests and fuzz targets; the folder is
# its include path, LIBS its public links) and the program is SOURCES
# (main.cpp by default) on top of it; without CORE the program links LIBS.
#
# Its run path is taken relative to the executable, never to the working
# directory: in the build tree it is BUILD_RPATH (by default
# "$ORIGIN/../../lib": programs sit two levels below the folder that holds
# lib/); installed, it leads from QUILL_INSTALL_BINDIR to QUILL_INSTALL_LIBDIR
# of the program's folder (bin/ beside lib/ for the suite).
#
# CMake's own build-tree run path ends in an empty entry, which the loader
# takes as the working directory. So the program is linked with its build run
# path as it stands, and the installed copy is rewritten in place. The new
# path must fit into the old one; when it is longer, the build run path gets
# it as a second entry (still relative to the executable, inside the build tree).
# A program whose libraries are installed into /usr, beside the system's,
# needs no run path. It goes into the install component QUILL_INSTALL_COMPONENT
# of its folder.
function(quill_program target)
  cmake_parse_arguments(ARG "" "BUILD_RPATH" "CORE;SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES main.cpp)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  # Its name and the suite's version, for --help and --version.
  target_compile_definitions(${target} PRIVATE QUILL_PROGRAM_NAME="${target}" QUILL_VERSION="${PROJECT_VERSION}")
  if(ARG_CORE)
    add_library(${target}_core STATIC ${ARG_CORE})
    target_include_directories(${target}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target}_core PUBLIC ${ARG_LIBS} PRIVATE quill_settings)
    target_link_libraries(${target} PRIVATE ${target}_core)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  endif()
  set(buildRunPath "\$ORIGIN/../../lib")
  if(ARG_BUILD_RPATH)
    set(buildRunPath "${ARG_BUILD_RPATH}")
  endif()
  file(RELATIVE_PATH libraryFromProgram /${QUILL_INSTALL_BINDIR} /${QUILL_INSTALL_LIBDIR})
  set(installRunPath "\$ORIGIN/${libraryFromProgram}")
  string(LENGTH "${buildRunPath}" buildLength)
  string(LENGTH "${installRunPath}" installLength)
  if(buildLength LESS installLength)
    string(APPEND buildRunPath ":${installRunPath}")
  endif()
  target_link_libraries(${target} PRIVATE quill_settings)
  set_target_properties(${target} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${buildRunPath}")
  set_property(GLOBAL APPEND PROPERTY QUILL_PROGRAMS ${target})
  install(TARGETS ${target} RUNTIME DESTINATION ${QUILL_INSTALL_BINDIR} COMPONENT ${QUILL_INSTALL_COMPONENT})
  string(COMPARE EQUAL "${QUILL_INSTALL_LIBDIR}" "${CMAKE_INSTALL_LIBDIR}" systemLibraries)
  install(CODE "
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUILL_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND ${systemLibraries})
      file(RPATH_REMOVE FILE \"\${installed}\")
    else()
      file(RPATH_SET FILE \"\${installed}\" NEW_RPATH \"${installRunPath}\")
    endif()" COMPONENT ${QUILL_INSTALL_COMPONENT})
endfunction()
