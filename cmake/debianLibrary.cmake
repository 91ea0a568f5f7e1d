# SPDX-License-Identifier: MIT
# At packaging time, on the built library (`library`), in the scratch folder
# `work`: the dependencies of libquill1 from dpkg-shlibdeps, and a check that
# the library exports exactly what the package's symbols file (`symbols`)
# lists. Both tools want a debian/control, an empty one will do.
file(WRITE ${work}/debian/control "")

execute_process(COMMAND dpkg-shlibdeps -O ${library}
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE depends ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps on ${library}: ${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
string(STRIP "${depends}" CPACK_DEBIAN_LIB_PACKAGE_DEPENDS)

execute_process(COMMAND dpkg-gensymbols -c4 -q -plibquill1 -v${CPACK_PACKAGE_VERSION}
    -e${library} -I${symbols} -O${work}/symbols
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE differences ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the exports of ${library} differ from ${symbols}:\n${differences}${errors}")
endif()
