# Source sets. Convention: everything under engine/, app/ and system/ is portable unless its
# name ends in _win.cpp; ui/ and viewer/ are Win32 through and through, except the viewer's
# search and layout rules, which are portable and tested natively.
set(SCOURLY_PORTABLE_VIEWER_SOURCES
  ${CMAKE_SOURCE_DIR}/viewer/ByteSearch.cpp
  ${CMAKE_SOURCE_DIR}/viewer/ByteViewRules.cpp)

file(GLOB SCOURLY_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/system/*.cpp)
list(FILTER SCOURLY_CORE_SOURCES EXCLUDE REGEX "_win\\.cpp$")
list(APPEND SCOURLY_CORE_SOURCES ${SCOURLY_PORTABLE_VIEWER_SOURCES})

file(GLOB_RECURSE SCOURLY_WIN_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*_win.cpp
  ${CMAKE_SOURCE_DIR}/app/*_win.cpp
  ${CMAKE_SOURCE_DIR}/system/*_win.cpp
  ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/viewer/*.cpp)
list(REMOVE_ITEM SCOURLY_WIN_SOURCES ${SCOURLY_PORTABLE_VIEWER_SOURCES})

# The program's entry point (entry/) stays out of the library so tests can link the rest.

file(GLOB SCOURLY_NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
file(GLOB SCOURLY_WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
