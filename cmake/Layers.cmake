# One static library per layer (scourly_system, scourly_engine, scourly_app, scourly_ui_common,
# scourly_ui_main, scourly_viewer), each linking the layers it stands on and nothing above: a call
# the wrong way does not link. Before a layer's library is built, cmake/CheckLayer.cmake checks
# that its files include only what they may, so the wrong way does not compile either.
#
# What every layer shares (include folder, definitions, sanitizers, system libraries) goes on
# scourly_build_options, which the tree sets up before it calls scourly_add_layers.
add_library(scourly_build_options INTERFACE)
target_include_directories(scourly_build_options INTERFACE ${CMAKE_SOURCE_DIR})

# Links target to the libraries of the layers under layer that exist in this tree (a portable
# tree has no ui/ libraries: the portable viewer rules stand on the app directly).
function(scourly_link_layers_under target layer)
  foreach(on IN LISTS SCOURLY_LAYER_ON_${layer})
    scourly_layer_target(${on} below)
    if(TARGET ${below})
      target_link_libraries(${target} PUBLIC ${below})
    else()
      scourly_link_layers_under(${target} ${on})
    endif()
  endforeach()
endfunction()

# Adds the layers' libraries: ALL (the Windows tree) or PORTABLE (only the portable sources;
# layers without any get no library).
function(scourly_add_layers kind)
  foreach(layer IN LISTS SCOURLY_LAYERS)
    if(kind STREQUAL "PORTABLE")
      set(sources ${SCOURLY_PORTABLE_SOURCES_${layer}})
    else()
      set(sources ${SCOURLY_SOURCES_${layer}})
    endif()
    if(NOT sources)
      continue()
    endif()
    scourly_layer_target(${layer} target)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC scourly_build_options)
    scourly_link_layers_under(${target} ${layer})

    # The include check, again whenever a file of the layer (or the rules) changes.
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.h ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
    set(stamp ${CMAKE_BINARY_DIR}/layer-checks/${target}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake
      DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake ${CMAKE_SOURCE_DIR}/cmake/LayerRules.cmake
      COMMENT "Checking the includes of ${layer}/"
      VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
  endforeach()
endfunction()
