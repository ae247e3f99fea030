# Registers a GoogleTest executable with CTest as one test per test suite (fixture), not one per case:
# each process then pays the executable's start (the sanitizer runtime, a GL display, a stand-in, the
# game's preload) once for all of a suite's cases. A failing case is still named in the output
# ("[  FAILED  ] Suite.Case"), and `<executable> --gtest_filter=Suite.Case` runs it alone.
#
# add_gtest_suites(<target> [LABEL <label>] [COST <cost>] [TIMEOUT <seconds>] [CASES_PER_PROCESS <n>])
# The suites are listed from the built executable after each link (and when ctest starts, should the
# executable be newer than the list). A suite of more than CASES_PER_PROCESS cases runs as several
# processes, GoogleTest's shards of it, so that a suite of slow cases does not end a parallel run
# alone.
function(add_gtest_suites target)
  cmake_parse_arguments(ARG "" "LABEL;COST;TIMEOUT;CASES_PER_PROCESS" "" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  if(NOT ARG_CASES_PER_PROCESS)
    set(ARG_CASES_PER_PROCESS 0)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(GENERATE OUTPUT "${base}_suites_include.cmake" CONTENT
"set(executable [==[$<TARGET_FILE:${target}>]==])
set(suites_file [==[${base}_suites.cmake]==])
set(working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(label [==[${ARG_LABEL}]==])
set(cost ${ARG_COST})
set(timeout ${ARG_TIMEOUT})
set(cases_per_process ${ARG_CASES_PER_PROCESS})
include([==[${CMAKE_SOURCE_DIR}/cmake/GTestSuitesList.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_suites_include.cmake")
  # Listed as soon as it is linked, beside the rest of the build, rather than one executable after
  # another when ctest starts.
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -P "${base}_suites_include.cmake"
                     VERBATIM)
endfunction()
