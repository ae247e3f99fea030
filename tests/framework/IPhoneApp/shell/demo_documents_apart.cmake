# Runs the demonstration headless without --documents and checks that its log and frames land in a
# documents folder of its own, not in the game's, under the same XDG_DATA_HOME.
# Settings: DEMO (the executable), WORK (a scratch folder standing for XDG_DATA_HOME).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK} ${DEMO} --headless --frames 2 --capture-every 1
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the demonstration failed (${result}):\n${output}")
endif()
foreach(written log.txt frames/frame_00000.png)
  if(NOT EXISTS ${WORK}/bramblehoofball-demo/${written})
    message(FATAL_ERROR "no ${written} in the demonstration's own documents folder:\n${output}")
  endif()
endforeach()
if(EXISTS ${WORK}/bramblehoofball)
  message(FATAL_ERROR "the demonstration wrote into the game's documents folder")
endif()
