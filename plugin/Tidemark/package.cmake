# SPDX-License-Identifier: MIT
# The packages a user installs: <build dir>/<zip> holds the DLL of one Windows
# build as Tidemark.dll at its root, with the read-me and the licence beside
# it (plain text, CR LF), as the editor's Plugins Admin unzips it into
# plugins\Tidemark\. Beside each zip, <zip name less .zip>.json is its entry
# for a Plugins Admin list: the version of the DLL's version block, the
# zip's SHA-256 as its id, and the plug-in's and the project's metadata.
# tidemark_package(<windows build> <zip name>)
set(tidemarkTexts ${CMAKE_CURRENT_BINARY_DIR}/package-texts)
configure_file(Tidemark-readme.txt ${tidemarkTexts}/Tidemark-readme.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${tidemarkTexts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

# The list entry's metadata, from the version block's source.
set(versionBlock ${CMAKE_CURRENT_SOURCE_DIR}/win32/Tidemark.rc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${versionBlock})
file(READ ${versionBlock} versionBlockText)
if(NOT versionBlockText MATCHES "FILEVERSION ([0-9]+),([0-9]+),([0-9]+),([0-9]+)")
  message(FATAL_ERROR "no FILEVERSION in ${versionBlock}")
endif()
set(TIDEMARK_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4})
foreach(name ProductName FileDescription CompanyName)
  if(NOT versionBlockText MATCHES "VALUE \"${name}\", \"([^\"]*)\"")
    message(FATAL_ERROR "no ${name} in ${versionBlock}")
  endif()
  set(TIDEMARK_${name} "${CMAKE_MATCH_1}")
endforeach()
set(TIDEMARK_RELEASE_URL "${PROJECT_HOMEPAGE_URL}downloads/tidemark/${TIDEMARK_VERSION}"
  CACHE STRING "Where the release's Tidemark zips are published (the list entries' repository)")
# The id is the zip's hash, filled in once the zip is made.
set(TIDEMARK_ZIP_ID "@TIDEMARK_ZIP_ID@")

function(tidemark_package build zipName)
  set(dll ${CMAKE_CURRENT_BINARY_DIR}/${build}/bin/Tidemark.dll)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${build}-package)
  set(zip ${CMAKE_BINARY_DIR}/${zipName})
  string(REGEX REPLACE "\\.zip$" ".json" entry ${zip})
  set(texts ${tidemarkTexts}/Tidemark-readme.txt ${tidemarkTexts}/LICENSE.txt)
  set(TIDEMARK_ZIP_URL "${TIDEMARK_RELEASE_URL}/${zipName}")
  configure_file(pluginListEntry.json.in ${CMAKE_CURRENT_BINARY_DIR}/${build}-entry.json.in @ONLY)
  add_custom_command(OUTPUT ${zip} ${entry}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${texts} ${stage}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
            ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Tidemark.dll Tidemark-readme.txt LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -DZIP=${zip} -DTEMPLATE=${CMAKE_CURRENT_BINARY_DIR}/${build}-entry.json.in
            -DENTRY=${entry} -P ${CMAKE_CURRENT_SOURCE_DIR}/pluginListEntry.cmake
    DEPENDS ${build} ${dll} ${texts} ${CMAKE_CURRENT_BINARY_DIR}/${build}-entry.json.in
      ${CMAKE_CURRENT_SOURCE_DIR}/pluginListEntry.cmake
    COMMENT "Packaging ${zipName} and its list entry"
    VERBATIM)
  add_custom_target(${build}_package ALL DEPENDS ${zip} ${entry})
  set_property(GLOBAL APPEND PROPERTY TIDEMARK_PACKAGES "${build}|${zip}|${dll}|${entry}")
endfunction()

tidemark_package(tidemark_win32 Tidemark.zip)
tidemark_package(tidemark_win64 Tidemark-x64.zip)
