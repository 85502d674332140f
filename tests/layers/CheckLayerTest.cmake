# The include check (cmake/CheckLayer.cmake) on scratch copies of the real layers, each with one
# file added: a wrong include must fail the check with the file and the include named, a right
# one must pass. Run by ctest in the native tree:
#   cmake -DROOT=<source folder> -DSCRATCH=<empty folder to use> -P CheckLayerTest.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED ROOT OR NOT DEFINED SCRATCH)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -DSCRATCH=<folder> -P CheckLayerTest.cmake")
endif()

# Each case: a label, the layer checked, the file added to it, the include line it holds and
# whether the check must refuse it.
set(cases
  "engine uses app|engine|engine/Wrong.cpp|#include \"app/Settings.h\"|refused"
  "system uses ui/common from a header|system|system/Wrong.h|#include \"ui/common/Window.h\"|refused"
  "ui/main uses the viewer|ui/main|ui/main/Wrong.cpp|#include \"viewer/ViewerWindow.h\"|refused"
  "the viewer uses ui/main|viewer|viewer/Wrong.cpp|#include \"ui/main/MainWindow.h\"|refused"
  "ui/common uses the entry|ui/common|ui/common/Wrong.cpp|#include \"entry/Anything.h\"|refused"
  "a header beside it, of a higher layer|app|app/Wrong.cpp|#include \"../ui/main/MainWindow.h\"|refused"
  "a portable source uses Win32|system|system/Portable.cpp|#include <windows.h>|refused"
  "a portable header uses a _win header|engine|engine/Portable.h|#include \"engine/DirectoryListing_win.h\"|refused"
  "a portable source uses a _win header of a lower layer|app|app/Portable.cpp|  #  include \"system/RecycleItemByItem_win.h\"|refused"
  "a _win source uses Win32 and _win headers|engine|engine/Right_win.cpp|#include <windows.h>\n#include \"system/RecycleItemByItem_win.h\"|passes"
  "a portable header may include windows.h for its _win sources|system|system/Right.h|#include <windows.h>|passes"
  "ui/common uses every layer under it and the resources|ui/common|ui/common/Right.cpp|#include \"system/Handles.h\"\n#include \"engine/MaskSet.h\"\n#include \"app/Settings.h\"\n#include \"resources/resource.h\"|passes"
  "the viewer uses ui/common|viewer|viewer/Right.cpp|#include \"ui/common/Form.h\"|passes"
  "a header beside it, of its own layer|ui/main|ui/main/Right.cpp|#include \"MainWindow.h\"|passes")

# A scratch tree: the real folders of every layer, to which each case adds its file.
file(REMOVE_RECURSE "${SCRATCH}")
foreach(folder system engine app ui/common ui/main viewer)
  file(GLOB real "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  file(COPY ${real} DESTINATION "${SCRATCH}/${folder}")
endforeach()

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 label)
  list(GET fields 1 layer)
  list(GET fields 2 added)
  list(GET fields 3 includes)
  list(GET fields 4 expected)
  string(REPLACE "\\n" "\n" includes "${includes}")

  file(WRITE "${SCRATCH}/${added}" "// Added by the test.\n\n${includes}\n")

  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DROOT=${SCRATCH} -P ${ROOT}/cmake/CheckLayer.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # The first include of the file, as the report names it (after its line number: 3).
  string(REGEX REPLACE "\n.*" "" first "${includes}")
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" first "${first}")
  if(expected STREQUAL "refused")
    if(result EQUAL 0)
      message(SEND_ERROR "${label}: the check passed ${added} (${first})")
      math(EXPR failures "${failures} + 1")
    elseif(NOT output MATCHES "${added}:3: includes ")
      message(SEND_ERROR "${label}: the check failed without naming ${added}:3:\n${output}")
      math(EXPR failures "${failures} + 1")
    else()
      string(FIND "${output}" "includes ${first}" at)
      if(at LESS 0)
        message(SEND_ERROR "${label}: the check failed without naming ${first}:\n${output}")
        math(EXPR failures "${failures} + 1")
      endif()
    endif()
  elseif(NOT result EQUAL 0)
    message(SEND_ERROR "${label}: the check refused a right include:\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
  file(REMOVE "${SCRATCH}/${added}")
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")

list(LENGTH cases count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${count} cases failed")
endif()
message(STATUS "${count} cases passed")
