# What another project needs to build against libQuill once the suite is
# installed, and the Debian package of the suite (cpack -G DEB).

include(CMakePackageConfigHelpers)

# CMake package: find_package(Quill) gives the imported target Quill::Quill.
set(QUILL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quill)
install(EXPORT QuillTargets NAMESPACE Quill:: DESTINATION ${QUILL_CMAKE_DIR})
configure_package_config_file(cmake/QuillConfig.cmake.in
  ${CMAKE_BINARY_DIR}/QuillConfig.cmake INSTALL_DESTINATION ${QUILL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QuillConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QuillConfig.cmake ${CMAKE_BINARY_DIR}/QuillConfigVersion.cmake
  DESTINATION ${QUILL_CMAKE_DIR})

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
")

# Debian package: everything installed, under /usr; Depends from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quill)
set(CPACK_PACKAGE_VENDOR "Quill developers")
set(CPACK_PACKAGE_CONTACT "Quill maintainers <quill-maintainers@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record-keeping programs for the terminal and their key-sort library")
set(CPACK_PACKAGE_DESCRIPTION "\
The personnel batch (crewedit, crewkeys, crewmerge, crewroll), the time-sheet
edit hourscheck, the curses inventory form stockpad, the shared library
libQuill (multi-array key sort and text and date helpers) with its header,
CMake package and pkg-config file, the sort demonstration rankdemo, the
console exercises ptrwalk, passthru and hello with libgreet, and their
manual pages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
include(CPack)
