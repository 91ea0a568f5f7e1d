# SPDX-License-Identifier: MIT
# Tests of the options dialog's and the about box's rules, and of the packages.
quill_add_test(tidemarkDialogTextTest
  SOURCES aboutTextTest.cpp dialogValuesTest.cpp
  LIBS TidemarkCore)

# Each package, installed as Plugins Admin installs it, against the DLL it
# was made from and its list entry; objdump names the machine.
get_property(tidemarkPackages GLOBAL PROPERTY TIDEMARK_PACKAGES)
foreach(package IN LISTS tidemarkPackages)
  string(REPLACE "|" ";" fields "${package}")
  list(GET fields 0 build)
  list(GET fields 1 zip)
  list(GET fields 2 dll)
  list(GET fields 3 entry)
  if(build STREQUAL "tidemark_win32")
    set(machine i686-w64-mingw32 pei-i386)
  else()
    set(machine x86_64-w64-mingw32 pei-x86-64)
  endif()
  list(GET machine 0 triple)
  list(GET machine 1 format)
  add_test(NAME ${build}.package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/checkPackage.sh ${zip} ${entry} ${dll} ${triple}-objdump ${format})
endforeach()
