# The layers of src/, lowest first, and what each may include besides itself. One library
# is built from each (CMakeLists.txt); an include that runs up a layer does not build, and
# cmake/check_layers.cmake finds it in the sources too.
set(VEVUZ1_LAYERS platform ui data output select reports league shell)

set(VEVUZ1_LAYER_BELOW_platform "")
set(VEVUZ1_LAYER_BELOW_ui platform)
set(VEVUZ1_LAYER_BELOW_data ui platform)
set(VEVUZ1_LAYER_BELOW_output data ui platform)
set(VEVUZ1_LAYER_BELOW_select output data ui platform)
set(VEVUZ1_LAYER_BELOW_reports select output data ui platform)
set(VEVUZ1_LAYER_BELOW_league data ui platform)
set(VEVUZ1_LAYER_BELOW_shell reports league select output data ui platform)
