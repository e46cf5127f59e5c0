# Fails when a source file of a layer includes a header of a layer above it. Each layer
# may include itself and the layers listed for it; docs/architecture.md has the picture.
#
#   cmake -DSOURCE_DIR=<the project> -P cmake/check_layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(faults "")
foreach(layer ${VEVUZ1_LAYERS} app)
  if(layer STREQUAL "app")
    set(allowed ${VEVUZ1_LAYERS})
  else()
    set(allowed ${layer} ${VEVUZ1_LAYER_BELOW_${layer}})
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${layer}/*.cpp ${SOURCE_DIR}/src/${layer}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"/]+)/.*" "\\1" included "${line}")
      if(included STREQUAL line)
        continue()  # an include without a folder: none of the layers
      endif()
      list(FIND allowed ${included} at)
      if(at EQUAL -1)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        string(REPLACE ";" " " shown "${allowed}")
        string(APPEND faults "  ${name}: ${line} (${layer} may include: ${shown})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that run up the layers:\n${faults}")
endif()
