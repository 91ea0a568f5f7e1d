# SPDX-License-Identifier: MIT
# cmake -DZIP=<zip> -DTEMPLATE=<entry template> -DENTRY=<entry> -P pluginListEntry.cmake
# Writes a zip's Plugins Admin list entry: the template with the zip's
# SHA-256, in upper-case hexadecimal, as its id.
file(SHA256 ${ZIP} TIDEMARK_ZIP_ID)
string(TOUPPER ${TIDEMARK_ZIP_ID} TIDEMARK_ZIP_ID)
configure_file(${TEMPLATE} ${ENTRY} @ONLY)
