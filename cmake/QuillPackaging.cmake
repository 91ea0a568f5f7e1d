# SPDX-License-Identifier: MIT
# What another project needs to build against libQuill once the suite is
# installed. The Debian packages come from debian/.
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
