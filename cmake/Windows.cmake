# Windows build (MinGW-w64): the program, its library and every test, run under Wine.
set(SCOURLY_WIN_DEFS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# uuid before oleacc: liboleacc.a also exports IID_IAccessible, as a code thunk, not the GUID.
set(SCOURLY_WIN_LIBS comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid oleacc gdi32 user32 msimg32 winmm imagehlp advapi32)

# Cross-built tests run through Wine in the build tree's private prefix (scripts/wine-env.sh
# prepares it); a build on Windows itself runs them directly.
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-exec.sh ${CMAKE_BINARY_DIR}/wineprefix)
endif()

# A release build leaves no trace of where it was built, so two builds of one commit match.
option(SCOURLY_RELEASE_BUILD "Build paths kept out of the objects (scripts/release.sh)" OFF)
if(SCOURLY_RELEASE_BUILD)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=src/ -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
endif()

# The version, from the VERSION file, for the resource script and the About window.
if(NOT DEFINED PROJECT_VERSION_PATCH OR PROJECT_VERSION_PATCH STREQUAL "")
  set(SCOURLY_VERSION_PATCH 0)
else()
  set(SCOURLY_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
configure_file(${CMAKE_SOURCE_DIR}/resources/Version.h.in ${CMAKE_BINARY_DIR}/generated/ScourlyVersion.h @ONLY)

target_compile_definitions(scourly_build_options INTERFACE ${SCOURLY_WIN_DEFS})
target_link_libraries(scourly_build_options INTERFACE ${SCOURLY_WIN_LIBS})
# Every program of ours links statically, so none needs MinGW's runtime DLLs to be found.
target_link_options(scourly_build_options INTERFACE -static)
scourly_add_layers(ALL)
# The main window's About entry shows the version.
target_include_directories(scourly_ui_main PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The program's resources (pictures, cursors, sounds, manifest), compiled once for the program,
# the tests, the benchmarks and the screenshot drivers. Every file the resource script pulls in
# is a dependency, so a regenerated asset rebuilds them.
add_library(scourly_resources OBJECT resources/Scourly.rc)
target_include_directories(scourly_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/generated)
file(GLOB SCOURLY_RESOURCE_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/resource.h
  ${CMAKE_BINARY_DIR}/generated/ScourlyVersion.h
  ${CMAKE_SOURCE_DIR}/resources/Scourly.manifest
  ${CMAKE_SOURCE_DIR}/resources/Scourly.ico
  ${CMAKE_SOURCE_DIR}/resources/images/*
  ${CMAKE_SOURCE_DIR}/resources/cursors/*
  ${CMAKE_SOURCE_DIR}/resources/sounds/*)
set_source_files_properties(resources/Scourly.rc PROPERTIES OBJECT_DEPENDS "${SCOURLY_RESOURCE_FILES}")

# The program. Its file name gives the title ("Scourly") and the settings file (Scourly.ini).
add_executable(Scourly WIN32 entry/Scourly_win.cpp $<TARGET_OBJECTS:scourly_resources>)
target_link_libraries(Scourly PRIVATE scourly_ui_main scourly_viewer)
# No link time stamp in the file: two builds of the same sources are the same bytes.
target_link_options(Scourly PRIVATE -municode -mwindows -Wl,--no-insert-timestamp)

# Stamp the program with its PE checksum after every link; start-up refuses a file whose sum
# no longer matches. The stamping tool is built with the host's compiler.
find_program(HOST_CXX NAMES g++ c++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(PE_STAMP ${CMAKE_BINARY_DIR}/tools/pe_stamp${CMAKE_HOST_EXECUTABLE_SUFFIX})
add_custom_command(OUTPUT ${PE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
  COMMAND ${HOST_CXX} -std=c++17 -O2 -o ${PE_STAMP} ${CMAKE_SOURCE_DIR}/cmake/tools/PeStamp.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/tools/PeStamp.cpp
  COMMENT "Building the PE stamping tool")
add_custom_target(pe_stamp_tool DEPENDS ${PE_STAMP})
add_dependencies(Scourly pe_stamp_tool)
add_custom_command(TARGET Scourly POST_BUILD COMMAND ${PE_STAMP} $<TARGET_FILE:Scourly> VERBATIM)

# The portable tests once more, built for Windows (16-bit wchar_t, real locale calls).
add_executable(core_tests ${SCOURLY_NATIVE_TEST_SOURCES})
target_link_libraries(core_tests PRIVATE scourly_app scourly_viewer GTest::gtest GTest::gtest_main)
add_test(NAME core_tests COMMAND core_tests --gtest_brief=1)

# Win32 tests: real files, real windows, real shell.
if(SCOURLY_WIN_TEST_SOURCES)
  add_executable(win_tests ${SCOURLY_WIN_TEST_SOURCES} $<TARGET_OBJECTS:scourly_resources>)
  target_link_libraries(win_tests PRIVATE scourly_ui_main scourly_viewer GTest::gtest)
  add_test(NAME win_tests COMMAND win_tests --gtest_brief=1)
  # A hook library the start-up tests set on a started program to keep its main window from
  # being made (tests/win/hooks/), beside the tests.
  add_library(refuse_main_window MODULE tests/win/hooks/RefuseMainWindow.cpp)
  target_link_libraries(refuse_main_window PRIVATE scourly_build_options)
  set_target_properties(refuse_main_window PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(win_tests Scourly refuse_main_window)
  # The build folder as the tests' Windows sees it: Wine's Z: drive for a cross build.
  if(CMAKE_CROSSCOMPILING)
    target_compile_definitions(win_tests PRIVATE SCOURLY_EXE_DIR="Z:${CMAKE_BINARY_DIR}")
  else()
    target_compile_definitions(win_tests PRIVATE SCOURLY_EXE_DIR="${CMAKE_BINARY_DIR}")
  endif()
endif()

set_tests_properties(core_tests PROPERTIES TIMEOUT 300)
if(TARGET win_tests)
  set_tests_properties(win_tests PROPERTIES TIMEOUT 600)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()

add_subdirectory(scripts/shots EXCLUDE_FROM_ALL)
