# Runs the demonstration's widgets screen headless twice and checks that both runs print the same
# widget lines, and that they show the button's click, its slide-off, the toggle and the final rest.
# Settings: DEMO (the executable), WORK (a scratch folder).
foreach(run 1 2)
  execute_process(COMMAND ${DEMO} --headless --widgets --capture-every 1000 --documents ${WORK}/run${run}
                  OUTPUT_VARIABLE output RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${result}):\n${output}")
  endif()
  string(REGEX MATCHALL "widgets:[^\n]*" lines${run} "${output}")
endforeach()
if(NOT lines1 STREQUAL lines2)
  message(FATAL_ERROR "the two runs differ:\n${lines1}\n---\n${lines2}")
endif()
foreach(expected "ButtonPressed\\(1\\)" "ButtonReleased\\(1\\)" "ButtonReleased\\(2\\)" "widgets: final")
  if(NOT lines1 MATCHES "${expected}")
    message(FATAL_ERROR "no line matching ${expected}:\n${lines1}")
  endif()
endforeach()
string(REPLACE ";" "\n" shown "${lines1}")
message(STATUS "both runs printed:\n${shown}")
