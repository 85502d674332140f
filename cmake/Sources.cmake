# Source sets: one per layer (cmake/LayerRules.cmake names them), every .cpp of the layer's
# folder, so a new file joins its layer by where it is. Convention: everything under engine/, app/
# and system/ is portable unless its name ends in _win.cpp; ui/ and viewer/ are Win32 through and
# through, except the viewer's search and layout rules, which are portable and tested natively.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

foreach(layer IN LISTS SCOURLY_LAYERS)
  file(GLOB SCOURLY_SOURCES_${layer} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
endforeach()

# The portable part of each layer, for the native and fuzzing trees.
foreach(layer IN LISTS SCOURLY_PORTABLE_LAYERS)
  set(SCOURLY_PORTABLE_SOURCES_${layer} ${SCOURLY_SOURCES_${layer}})
  list(FILTER SCOURLY_PORTABLE_SOURCES_${layer} EXCLUDE REGEX "_win\\.cpp$")
endforeach()
set(SCOURLY_PORTABLE_SOURCES_viewer
  ${CMAKE_SOURCE_DIR}/viewer/ByteSearch.cpp
  ${CMAKE_SOURCE_DIR}/viewer/ByteViewRules.cpp)

# The program's entry point (entry/) stays out of the libraries so tests can link the rest.

file(GLOB SCOURLY_NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
file(GLOB SCOURLY_WIN_TEST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/win/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/win/support/*.cpp)
