# Registers a GoogleTest executable with CTest as one test per test suite (fixture), not one per case:
# each process then pays the executable's start (the sanitizer runtime, a GL display, a stand-in, the
# game's preload) once for all of a suite's cases. Each test is named "<executable>/<Suite>" and runs
# through tests/support/suite_runner.py, which gives each case its own time bound and, when a case
# crashes or hangs, names it and runs the suite's other cases again; a failing case is named in the
# output ("[  FAILED  ] Suite.Case"), and `<executable> --gtest_filter=Suite.Case` runs it alone.

# The runner's command, followed by "-- <executable> [arguments...]". A case has 300 s unless said
# otherwise, as when every case was a test of its own.
set(SUITE_RUNNER /usr/bin/python3 -B -S ${CMAKE_SOURCE_DIR}/tests/support/suite_runner.py)
# CTest's own bound stays this far behind the runner's, so that the runner is the one that names the
# case it stopped in.
set(SUITE_RUNNER_MARGIN 60)

# add_gtest_run(<name> <target> [TIMEOUT <seconds>] [ARGS <argument>...])
# One ctest test running <target> with ARGS through the runner, for the runs add_gtest_suites does
# not make (a filter again under other settings).
function(add_gtest_run name target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${SUITE_RUNNER} --case-timeout 300 --timeout ${ARG_TIMEOUT}
                                -- $<TARGET_FILE:${target}> ${ARG_ARGS})
  math(EXPR fence "${ARG_TIMEOUT} + ${SUITE_RUNNER_MARGIN}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${fence})
endfunction()

# add_gtest_suites(<target> [LABEL <label>] [COST <cost>] [TIMEOUT <seconds>] [CASE_TIMEOUT <seconds>]
#                  [CASES_PER_PROCESS <n>])
# The cases are listed from the built executable after each link (and when ctest starts, should the
# executable be newer than the list); the tests and their properties are made from that list each
# time ctest reads the tree, so that a change here reaches ctest without a new link. A suite of more
# than CASES_PER_PROCESS cases runs as several processes (shards "<executable>/<Suite>:<i>/<n>"), so
# that a suite of slow cases does not end a parallel run alone. TIMEOUT bounds each test (600 s),
# CASE_TIMEOUT each of its cases (300 s).
function(add_gtest_suites target)
  cmake_parse_arguments(ARG "" "LABEL;COST;TIMEOUT;CASE_TIMEOUT;CASES_PER_PROCESS" "" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  if(NOT ARG_CASE_TIMEOUT)
    set(ARG_CASE_TIMEOUT 300)
  endif()
  if(NOT ARG_CASES_PER_PROCESS)
    set(ARG_CASES_PER_PROCESS 0)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  list(JOIN SUITE_RUNNER "]==] [==[" runner)
  file(GENERATE OUTPUT "${base}_suites_include.cmake" CONTENT
"set(target [==[${target}]==])
set(executable [==[$<TARGET_FILE:${target}>]==])
set(cases_file [==[${base}_cases.cmake]==])
set(working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(runner [==[${runner}]==] --case-timeout ${ARG_CASE_TIMEOUT} --timeout ${ARG_TIMEOUT} --)
set(label [==[${ARG_LABEL}]==])
set(cost ${ARG_COST})
math(EXPR fence \"${ARG_TIMEOUT} + ${SUITE_RUNNER_MARGIN}\")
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
