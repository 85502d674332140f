# Native build: the portable logic and its tests, with sanitizers.
set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

add_library(scourly_core STATIC ${SCOURLY_CORE_SOURCES})
target_include_directories(scourly_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(scourly_core PRIVATE ${SCOURLY_WARNINGS})
target_compile_options(scourly_core PUBLIC ${SANITIZE})
target_link_options(scourly_core PUBLIC ${SANITIZE})
find_package(Threads REQUIRED)
target_link_libraries(scourly_core PUBLIC Threads::Threads)

add_executable(native_tests ${SCOURLY_NATIVE_TEST_SOURCES})
target_link_libraries(native_tests PRIVATE scourly_core gtest gtest_main)
target_compile_options(native_tests PRIVATE ${SCOURLY_WARNINGS})
add_test(NAME native_tests COMMAND native_tests --gtest_brief=1)
set_tests_properties(native_tests PROPERTIES TIMEOUT 300)
