# SPDX-License-Identifier: MIT
# 32-bit Windows (the plug-in's deliverable build).
set(MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingwToolchain.cmake)
