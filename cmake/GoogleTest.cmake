# GoogleTest. A native build uses the installed package (Debian's libgtest-dev ships its CMake
# configuration); a cross build has no GoogleTest of its own compiler installed, so it builds
# the sources (Debian's googletest package puts them in /usr/src/googletest) with this tree's
# compiler. Either way the targets are GTest::gtest and GTest::gtest_main.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest 1.10 CONFIG QUIET HINTS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake/GTest)
endif()
if(NOT TARGET GTest::gtest)
  find_path(GTEST_SOURCE_DIR googletest/CMakeLists.txt
    HINTS /usr/src/googletest
    NO_CMAKE_FIND_ROOT_PATH
    DOC "GoogleTest sources (the folder holding googletest/)")
  if(NOT GTEST_SOURCE_DIR)
    message(FATAL_ERROR "GoogleTest not found: install googletest (scripts/setup-deps.sh) or set GTEST_SOURCE_DIR")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Older sources name their targets only gtest and gtest_main.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
