# SPDX-License-Identifier: MIT
# 64-bit Windows (for the editor's 64-bit edition; the same sources).
set(MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingwToolchain.cmake)
