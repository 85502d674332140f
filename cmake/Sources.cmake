# Source sets. Convention: everything under engine/, app/ and system/ is portable
# unless its name ends in _win.cpp; ui/ and viewer/ are Win32 through and through.
file(GLOB SCOURLY_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/system/*.cpp)
list(FILTER SCOURLY_CORE_SOURCES EXCLUDE REGEX "_win\\.cpp$")

file(GLOB_RECURSE SCOURLY_WIN_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*_win.cpp
  ${CMAKE_SOURCE_DIR}/app/*_win.cpp
  ${CMAKE_SOURCE_DIR}/system/*_win.cpp
  ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/viewer/*.cpp)
# The program's entry point stays out of the library so tests can link the rest.
list(FILTER SCOURLY_WIN_SOURCES EXCLUDE REGEX "/app/Scourly_win\\.cpp$")

file(GLOB SCOURLY_NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
file(GLOB SCOURLY_WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
