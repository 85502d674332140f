# Native build: the portable logic and its tests, with sanitizers.
set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

target_compile_options(scourly_build_options INTERFACE ${SANITIZE})
target_link_options(scourly_build_options INTERFACE ${SANITIZE})
find_package(Threads REQUIRED)
target_link_libraries(scourly_build_options INTERFACE Threads::Threads)
scourly_add_layers(PORTABLE)

add_executable(native_tests ${SCOURLY_NATIVE_TEST_SOURCES})
target_link_libraries(native_tests PRIVATE scourly_app scourly_viewer GTest::gtest GTest::gtest_main)
add_test(NAME native_tests COMMAND native_tests --gtest_brief=1)
set_tests_properties(native_tests PROPERTIES TIMEOUT 300)

# The tests of the threaded parts (the walk, the viewer search's read-ahead) once more under
# ThreadSanitizer, which cannot share a build with the address sanitizer: the engine and what it
# stands on (system), optimised a little to keep the run short.
set(TSAN -fsanitize=thread -fno-omit-frame-pointer -O1)
add_executable(native_walk_tsan_tests
  ${CMAKE_SOURCE_DIR}/tests/native/ScannerTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/native/ParallelWalkTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/native/ScanChoiceTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/native/ByteSearchTest.cpp
  ${CMAKE_SOURCE_DIR}/viewer/ByteSearch.cpp
  ${SCOURLY_PORTABLE_SOURCES_engine}
  ${SCOURLY_PORTABLE_SOURCES_system})
target_include_directories(native_walk_tsan_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(native_walk_tsan_tests PRIVATE ${TSAN})
target_link_options(native_walk_tsan_tests PRIVATE ${TSAN})
target_link_libraries(native_walk_tsan_tests PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
add_test(NAME native_walk_tsan_tests COMMAND native_walk_tsan_tests --gtest_brief=1)
set_tests_properties(native_walk_tsan_tests PROPERTIES TIMEOUT 300 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")

# The include check refuses an include against the layers (tests/layers/).
add_test(NAME layer_check
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DSCRATCH=${CMAKE_BINARY_DIR}/layer-check-scratch
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/CheckLayerTest.cmake)
set_tests_properties(layer_check PROPERTIES TIMEOUT 120)
