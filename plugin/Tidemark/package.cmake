# SPDX-License-Identifier: MIT
# The packages a user installs: <build dir>/<zip> holds the DLL of one Windows
# build as plugins/Tidemark/Tidemark.dll, laid out for the editor's folder,
# with the read-me and the licence beside it (plain text, CR LF).
# tidemark_package(<windows build> <zip name>)
set(tidemarkTexts ${CMAKE_CURRENT_BINARY_DIR}/package-texts)
configure_file(Tidemark-readme.txt ${tidemarkTexts}/Tidemark-readme.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${tidemarkTexts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

function(tidemark_package build zipName)
  set(dll ${CMAKE_CURRENT_BINARY_DIR}/${build}/bin/Tidemark.dll)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${build}-package)
  set(zip ${CMAKE_BINARY_DIR}/${zipName})
  set(texts ${tidemarkTexts}/Tidemark-readme.txt ${tidemarkTexts}/LICENSE.txt)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/plugins/Tidemark
    COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${texts} ${stage}/plugins/Tidemark
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip plugins
    DEPENDS ${build} ${dll} ${texts}
    COMMENT "Packaging ${zipName}"
    VERBATIM)
  add_custom_target(${build}_package ALL DEPENDS ${zip})
  set_property(GLOBAL APPEND PROPERTY TIDEMARK_PACKAGES "${build}|${zip}|${dll}")
endfunction()

tidemark_package(tidemark_win32 Tidemark.zip)
tidemark_package(tidemark_win64 Tidemark-x64.zip)
