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

# A program of the suite: its run path is taken relative to the executable,
# never to the working directory. In the build tree every program sits two
# levels below the folder that holds lib/; installed programs sit in bin/.
function(quill_program target)
  target_link_libraries(${target} PRIVATE quill_settings)
  set_target_properties(${target} PROPERTIES
    BUILD_RPATH "\$ORIGIN/../../lib"
    INSTALL_RPATH "\$ORIGIN/../${CMAKE_INSTALL_LIBDIR}"
    SKIP_BUILD_RPATH OFF
    BUILD_WITH_INSTALL_RPATH OFF)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
