# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersRefuses.cmake
#
# Builds a small tree in which each layer above the platform, a tool and a
# test of another layer include a platform internal, and asserts the layer
# check names each of them while it lets the platform and its tests pass.
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<folder> -P CheckLayersRefuses.cmake")
endif()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/platform/detail/State.h "#pragma once\n#include \"platform/Api.h\"\n")
file(WRITE ${WORK}/src/platform/Api.h "#pragma once\n")
file(WRITE ${WORK}/src/platform/Api.cpp "#include \"platform/detail/State.h\"\n")
set(intruders src/engine/Engine.cpp src/host/qt/Host.cpp src/shell/Shell.cpp tools/mkfonts/Tool.cpp
  tests/editor/EditorTest.cpp)
file(WRITE ${WORK}/tests/platform/StateTest.cpp "#include \"platform/detail/State.h\"\n")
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
foreach(own src/platform/Api.cpp tests/platform/StateTest.cpp)
  string(FIND "${err}" "${own}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check refused the platform's own include (${own}):\n${err}")
  endif()
endforeach()
string(FIND "${err}" "5 include(s) against the layers" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layer check found more than the five intruders:\n${err}")
endif()
