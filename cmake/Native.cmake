# Native build: the portable logic and its tests, with sanitizers.
set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

add_library(scourly_core STATIC ${SCOURLY_CORE_SOURCES})
target_include_directories(scourly_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(scourly_core PUBLIC ${SANITIZE})
target_link_options(scourly_core PUBLIC ${SANITIZE})
find_package(Threads REQUIRED)
target_link_libraries(scourly_core PUBLIC Threads::Threads)

add_executable(native_tests ${SCOURLY_NATIVE_TEST_SOURCES})
target_link_libraries(native_tests PRIVATE scourly_core GTest::gtest GTest::gtest_main)
add_test(NAME native_tests COMMAND native_tests --gtest_brief=1)
set_tests_properties(native_tests PROPERTIES TIMEOUT 300)

# The tests of the threaded parts (the walk, the viewer search's read-ahead) once more under
# ThreadSanitizer, which cannot share a build with the address sanitizer: the engine and what it
# stands on (system), optimised a little to keep the run short.
set(TSAN -fsanitize=thread -fno-omit-frame-pointer -O1)
set(SCOURLY_WALK_SOURCES ${SCOURLY_CORE_SOURCES})
list(FILTER SCOURLY_WALK_SOURCES INCLUDE REGEX "/(engine|system)/[^/]*\\.cpp$")
add_executable(native_walk_tsan_tests
  ${CMAKE_SOURCE_DIR}/tests/native/ScannerTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/native/ParallelWalkTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/native/ScanChoiceTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/native/ByteSearchTest.cpp
  ${CMAKE_SOURCE_DIR}/viewer/ByteSearch.cpp
  ${SCOURLY_WALK_SOURCES})
target_include_directories(native_walk_tsan_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(native_walk_tsan_tests PRIVATE ${TSAN})
target_link_options(native_walk_tsan_tests PRIVATE ${TSAN})
target_link_libraries(native_walk_tsan_tests PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
add_test(NAME native_walk_tsan_tests COMMAND native_walk_tsan_tests --gtest_brief=1)
set_tests_properties(native_walk_tsan_tests PROPERTIES TIMEOUT 300 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
