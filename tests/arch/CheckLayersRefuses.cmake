# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersRefuses.cmake
#
# Builds a small tree in which each layer above the platform, and a tool,
# includes a platform internal, and asserts the layer check names each of
# them while it lets the platform's own use pass.
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<folder> -P CheckLayersRefuses.cmake")
endif()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/platform/detail/State.h "#pragma once\n#include \"platform/Api.h\"\n")
file(WRITE ${WORK}/src/platform/Api.h "#pragma once\n")
file(WRITE ${WORK}/src/platform/Api.cpp "#include \"platform/detail/State.h\"\n")
set(intruders src/engine/Engine.cpp src/host/qt/Host.cpp src/shell/Shell.cpp tools/mkfonts/Tool.cpp)
foreach(file IN LISTS intruders)
  file(WRITE ${WORK}/${file} "#include \"platform/Api.h\"\n#include \"platform/detail/State.h\"\n")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DTOP=${WORK} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check let platform internals through:\n${out}${err}")
endif()
foreach(file IN LISTS intruders)
  string(FIND "${err}" "${file}: \"platform/detail/State.h\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not name ${file}:\n${err}")
  endif()
endforeach()
string(FIND "${err}" "src/platform/Api.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layer check refused the platform's own include:\n${err}")
endif()
string(FIND "${err}" "4 include(s) against the layers" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layer check found more than the four intruders:\n${err}")
endif()
