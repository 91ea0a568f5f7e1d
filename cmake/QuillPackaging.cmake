# SPDX-License-Identifier: MIT
# What another project needs to build against libQuill once the suite is
# installed, and the Debian packages of the suite (cpack -G DEB; the
# hardened build for them is scripts/build-deb.sh).
#
# Install components: lib (the shared library), dev (what builds against
# it), programs (the suite's programs and their pages) and exercises (the
# console exercises and libgreet, installed but never packaged).

include(CMakePackageConfigHelpers)

# CMake package: find_package(Quill) gives the imported target Quill::Quill.
set(QUILL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quill)
install(EXPORT QuillTargets NAMESPACE Quill:: DESTINATION ${QUILL_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/QuillConfig.cmake.in
  ${CMAKE_BINARY_DIR}/QuillConfig.cmake INSTALL_DESTINATION ${QUILL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QuillConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QuillConfig.cmake ${CMAKE_BINARY_DIR}/QuillConfigVersion.cmake
  DESTINATION ${QUILL_CMAKE_DIR} COMPONENT dev)

# pkg-config file. Its prefix is the one installed into (cmake --install
# --prefix, or /usr in the Debian package), so it is completed at install
# time: the configure step fills in everything else and keeps the placeholder.
# Each destination gets a file of its own, so that installs may run at once.
set(QUILL_PC_PREFIX "@QUILL_PC_PREFIX@")
configure_file(cmake/quill.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/quill.pc.in @ONLY)
install(CODE "
  set(QUILL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(pcFile \"${CMAKE_BINARY_DIR}/pkgconfig/\${destination}/quill.pc\")
  configure_file(\"${CMAKE_BINARY_DIR}/pkgconfig/quill.pc.in\" \"\${pcFile}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
    TYPE FILE FILES \"\${pcFile}\")
" COMPONENT dev)

# Debian packages, one per packaged component, under /usr.
set(QUILL_MAINTAINER "Quill maintainers <maintainers@quill-project.org>")
# A revision of 0 marks a package made outside Debian: a Debian upload of
# the same version (revision 1) would supersede it.
set(QUILL_DEBIAN_RELEASE 0quill1)
set(QUILL_DEBIAN_VERSION ${PROJECT_VERSION}-${QUILL_DEBIAN_RELEASE})
set(debianDir ${CMAKE_BINARY_DIR}/debian)

# What every package holds in /usr/share/doc/<package>. Only the packages
# take these files: a plain install leaves them out.
configure_file(cmake/debian/changelog.in ${debianDir}/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -c ${debianDir}/changelog
  OUTPUT_FILE ${debianDir}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
set(packagedComponents lib dev programs)
set(debianPackages libquill1 libquill-dev quill)
foreach(component package IN ZIP_LISTS packagedComponents debianPackages)
  install(FILES cmake/debian/copyright ${debianDir}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# libquill1 tells the loader's cache through the ldconfig trigger, not through
# maintainer scripts: CPack writes those for any package whose shared objects
# it inspects, so this package's dependencies come from dpkg-shlibdeps at
# packaging time (debianLibrary.cmake), which also checks its symbols file.
configure_file(cmake/debian/shlibs.in ${debianDir}/shlibs @ONLY)
file(GENERATE OUTPUT ${debianDir}/debianLibrary.cmake CONTENT "\
if(CPACK_GENERATOR STREQUAL \"DEB\")
  set(library \"$<TARGET_FILE:Quill>\")
  set(symbols \"${PROJECT_SOURCE_DIR}/cmake/debian/symbols\")
  set(work \"${debianDir}/library\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/debianLibrary.cmake\")
endif()
")

set(CPACK_PACKAGE_NAME quill)
set(CPACK_PACKAGE_VENDOR "The Quill project developers")
set(CPACK_PACKAGE_CONTACT "${QUILL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${debianDir}/debianLibrary.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_COMPONENTS_ALL ${packagedComponents})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUILL_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_LIB_PACKAGE_NAME libquill1)
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIB_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/cmake/debian/triggers ${debianDir}/shlibs ${PROJECT_SOURCE_DIR}/cmake/debian/symbols)
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_LIB_DESCRIPTION "multi-array key sort and text and date helpers of Quill
libQuill sorts parallel arrays of mixed types (characters, integers,
doubles and strings) by several keys at once, and offers the text and date
helpers of the Quill record-keeping programs.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libquill-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS lib)
set(CPACK_COMPONENT_DEV_DESCRIPTION "multi-array key sort of Quill: development files
libQuill sorts parallel arrays of mixed types (characters, integers,
doubles and strings) by several keys at once, and offers the text and date
helpers of the Quill record-keeping programs.
.
This package holds the header quill.h, the link library, the CMake package
(find_package(Quill)), the pkg-config file and the manual pages of the
library's functions.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME quill)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_COMPONENT_PROGRAMS_DEPENDS lib)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION "record-keeping programs for the terminal
The personnel batch (crewedit, crewkeys, crewmerge and crewroll) keeps a
personnel master file up to date from a text file of transactions;
hourscheck edits time sheets; stockpad is a curses form for inventory
items; rankdemo demonstrates the key sort of libQuill. Each program works on
files with fixed names in its working directory; the manual pages describe
the programs and every file format.")

include(CPack)
