# SPDX-License-Identifier: MIT
# The Linux suite for i386 with Debian's cross compilers
# (crossbuild-essential-i386) and the i386 libraries of the multiarch
# folders. The programs run on an amd64 machine as they are.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(PKG_CONFIG_EXECUTABLE i686-linux-gnu-pkg-config)
