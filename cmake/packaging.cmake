# `cpack -G DEB` in the build folder makes the Debian package.
set(CPACK_PACKAGE_NAME funnels)
set(CPACK_PACKAGE_VENDOR "funnels developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the funnel nodes of a directed graph")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A batch program that reads a directed graph of up to 200 nodes from the\nDOS text file TRAVIK.BE in the current directory and writes to TRAVIK.KI\nthe funnel nodes: the nodes that every node reaches and that every\ndirected cycle passes through. It takes no arguments and prints nothing.\n.\nIts companion funnels-explain tells why the result is what it is: how\nthe file was read, and for every node a certificate of its verdict, as\ntext, JSON or a Graphviz picture.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
if(WIN32)
  # `cpack -G ZIP` in the windows build: a folder funnels-VERSION-win64.
  # `cpack -G NSIS`: a 64-bit installer into Program Files, which `/S`
  # runs without a question.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY funnels)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_RESOURCE_FILE_LICENSE ${windows_dir}/LICENSE.txt)
endif()
include(CPack)
