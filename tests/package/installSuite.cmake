# SPDX-License-Identifier: MIT
# Installs the built suite into PREFIX as a user would, then builds the
# consumer of libQuill against that prefix twice: through find_package(Quill)
# and through pkg-config. The exercises alone go into EXERCISES_PREFIX.
# Arguments: BUILD_DIR, PREFIX, EXERCISES_PREFIX, LIBDIR, WORK_DIR,
# CONSUMER_SOURCE, C_COMPILER.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${EXERCISES_PREFIX} ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${EXERCISES_PREFIX} --component exercises)

# CMake: the package must be found in the prefix, not in a system copy.
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/cmake
  -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_C_COMPILER=${C_COMPILER}
  "-DCMAKE_C_FLAGS=-Wall -Wextra -Werror")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
file(STRINGS ${WORK_DIR}/cmake/CMakeCache.txt quillDir REGEX "^Quill_DIR:")
if(NOT quillDir STREQUAL "Quill_DIR:PATH=${PREFIX}/${LIBDIR}/cmake/Quill")
  message(FATAL_ERROR "find_package(Quill) took ${quillDir}, not the package in ${PREFIX}")
endif()

# pkg-config: only the prefix's quill.pc is visible; the header must be clean C99.
set(ENV{PKG_CONFIG_LIBDIR} ${PREFIX}/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs quill
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND pkg-config --variable=libdir quill
  OUTPUT_VARIABLE libdir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
run(${C_COMPILER} -std=c99 -pedantic -Wall -Wextra -Werror
  ${CONSUMER_SOURCE}/quillConsumer.c -o ${WORK_DIR}/pkg-config/quillConsumer
  ${flags} -Wl,-rpath,${libdir})
