# SPDX-License-Identifier: MIT
# The host-independent core, built natively for the tests and into the DLL.
set(TIDEMARK_CORE_SOURCES
  pluginLifecycle.cpp
  settingsStore.cpp
  pathVariables.cpp
  saveTargets.cpp
  saveRequests.cpp
  skipNotes.cpp
  saveEngine.cpp
  timestampCopy.cpp
  aboutText.cpp
  aboutContent.cpp
  dialogValues.cpp)
list(TRANSFORM TIDEMARK_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
