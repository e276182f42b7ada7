# Compares the SHA-256 of every built font file with the list committed beside
# this script: a change to the build that was meant to keep the files as they
# are must keep them byte for byte. A change meant to alter a font updates the
# list in a commit of its own that says why.
# The files are built afresh into FONT_DIR, so that the test sees what the
# mkfonts of this tree writes, not what an earlier build left.
# cmake -DMKFONTS=<program> -DFONT_DIR=<dir> -DHASHES=<list> -P CheckFontHashes.cmake
file(REMOVE_RECURSE ${FONT_DIR})
execute_process(COMMAND ${MKFONTS} ${FONT_DIR} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "mkfonts ${FONT_DIR} failed: ${built}")
endif()
file(STRINGS ${HASHES} lines)
set(failed 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
    message(FATAL_ERROR "${HASHES}: not a sha256sum line: ${line}")
  endif()
  set(expected ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(NOT EXISTS ${FONT_DIR}/${name})
    message(SEND_ERROR "${name}: not built in ${FONT_DIR}")
    set(failed 1)
    continue()
  endif()
  file(SHA256 ${FONT_DIR}/${name} actual)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${name}: ${actual}, committed ${expected}")
    set(failed 1)
  endif()
endforeach()
list(LENGTH lines count)
if(NOT count EQUAL 11)
  message(FATAL_ERROR "${HASHES}: ${count} files listed, the build makes eleven")
endif()
if(failed)
  message(FATAL_ERROR "font files differ from the committed hashes")
endif()
message(STATUS "all ${count} font files as committed")
