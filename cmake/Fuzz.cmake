# Fuzzing tree (clang's libFuzzer): every tests/fuzz/<Name>Fuzz.cpp is a harness over the
# portable code, built with the address and undefined-behaviour sanitizers. Its seeds are
# tests/fuzz/corpus/<name>/ (the name in lower case); what it finds beyond them collects in
# this tree's corpus/<name>/, crashes in artifacts/. Each harness is also a short test.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzzing tree needs clang: scripts/build.sh fuzz")
endif()
set(SCOURLY_FUZZ_SECONDS 5 CACHE STRING "How many seconds each harness runs as a test")

set(FUZZ_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(scourly_build_options INTERFACE ${FUZZ_SANITIZE} -fsanitize=fuzzer-no-link)
target_link_options(scourly_build_options INTERFACE ${FUZZ_SANITIZE})
find_package(Threads REQUIRED)
target_link_libraries(scourly_build_options INTERFACE Threads::Threads)
scourly_add_layers(PORTABLE)

file(GLOB SCOURLY_FUZZ_HARNESSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/artifacts)
foreach(harness ${SCOURLY_FUZZ_HARNESSES})
  get_filename_component(target ${harness} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" name ${target})
  string(TOLOWER ${name} corpus)
  set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${corpus})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "${target} has no seeds: add ${seeds}/")
  endif()
  set(found ${CMAKE_BINARY_DIR}/corpus/${corpus})
  file(MAKE_DIRECTORY ${found})
  add_executable(${target} ${harness})
  target_link_libraries(${target} PRIVATE scourly_app)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  # New inputs go to the first folder: the seeds in the sources stay as they are.
  add_test(NAME ${target}
           COMMAND ${target} -max_total_time=${SCOURLY_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 -artifact_prefix=${CMAKE_BINARY_DIR}/artifacts/${target}- ${found} ${seeds})
  math(EXPR limit "${SCOURLY_FUZZ_SECONDS} * 4 + 60")
  set_tests_properties(${target} PROPERTIES TIMEOUT ${limit})
endforeach()
