# The layers of the program, lowest first, each named by its folder. A layer stands on the
# layers listed for it: it links them and may include their headers and theirs, never those of
# a layer above or beside it. entry/ (the program's start) stands on all and is no library.
# Read by the build (cmake/Layers.cmake) and by the include check (cmake/CheckLayer.cmake).
set(SCOURLY_LAYERS system engine app ui/common ui/main viewer)
set(SCOURLY_LAYER_ON_system)
set(SCOURLY_LAYER_ON_engine system)
set(SCOURLY_LAYER_ON_app engine)
set(SCOURLY_LAYER_ON_ui/common app)
set(SCOURLY_LAYER_ON_ui/main ui/common)
set(SCOURLY_LAYER_ON_viewer ui/common)

# Layers whose sources are portable unless their name ends in _win: no Win32 in the others.
set(SCOURLY_PORTABLE_LAYERS system engine app)

# The target of a layer: scourly_ui_main for ui/main.
function(scourly_layer_target layer out)
  string(REPLACE "/" "_" name "${layer}")
  set(${out} scourly_${name} PARENT_SCOPE)
endfunction()

# Every layer under layer: those it stands on, and theirs.
function(scourly_layers_below layer out)
  set(below)
  foreach(on IN LISTS SCOURLY_LAYER_ON_${layer})
    scourly_layers_below(${on} deeper)
    list(APPEND below ${on} ${deeper})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(${out} ${below} PARENT_SCOPE)
endfunction()
