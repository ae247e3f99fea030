# Run after the executable's link and read by ctest (see GTestSuites.cmake), with target, executable,
# cases_file, working_directory, runner, label, cost, fence and cases_per_process set. Lists the
# executable's cases into cases_file when the list is missing or older than the executable; read by
# ctest, it then makes one test per suite (or per shard of a large suite) from that list.

if(NOT EXISTS "${executable}")
  # Not built: a test that fails and says so, rather than a run that silently has fewer tests.
  add_test("${target}_NOT_BUILT" "${executable}")
  return()
endif()

# Listed again after a link, and after a change to this file, which writes the list.
if(NOT EXISTS "${cases_file}" OR "${executable}" IS_NEWER_THAN "${cases_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${cases_file}")
  execute_process(COMMAND "${executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_directory}"
                  TIMEOUT 120
                  OUTPUT_VARIABLE listing
                  ERROR_VARIABLE listing_errors
                  RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${executable} --gtest_list_tests failed (${listed}):\n${listing}\n${listing_errors}")
  endif()

  # "Suite." lines (a typed suite adds "  # TypeParam = ..."), each followed by "  Case" lines (a
  # parameterised case adds "  # GetParam() = ...").
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "(^|/)DISABLED_")
        set(suite "")
      else()
        list(APPEND suites "${suite}")
        set(cases_${suite} "")
      endif()
    elseif(suite AND line MATCHES "^  ([^ ]+)")
      set(case "${CMAKE_MATCH_1}")
      if(NOT case MATCHES "^DISABLED_")
        list(APPEND cases_${suite} "${case}")
      endif()
    endif()
  endforeach()
  set(written "")
  string(APPEND written "set(suites [==[${suites}]==])\n")
  foreach(suite IN LISTS suites)
    string(APPEND written "set([==[cases_${suite}]==] [==[${cases_${suite}}]==])\n")
  endforeach()
  file(WRITE "${cases_file}" "${written}")
endif()

# Run as a script after the link, it only writes the list.
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

include("${cases_file}")
macro(add_suite_test name filter)
  add_test("${name}" ${runner} "${executable}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${working_directory}" LABELS "${label}"
                       TIMEOUT ${fence} COST ${cost})
endmacro()
foreach(suite IN LISTS suites)
  list(LENGTH cases_${suite} count)
  if(count EQUAL 0)
    continue()
  endif()
  set(shards 1)
  if(cases_per_process GREATER 0 AND count GREATER cases_per_process)
    math(EXPR shards "(${count} + ${cases_per_process} - 1) / ${cases_per_process}")
  endif()
  if(shards EQUAL 1)
    add_suite_test("${target}/${suite}" "${suite}.*")
    continue()
  endif()
  # GoogleTest's own sharding, case i to shard i mod n, written out as filters: a shard is then a
  # list of cases that the runner can run again without the one that ended it.
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(filter "")
    set(position 0)
    foreach(case IN LISTS cases_${suite})
      math(EXPR owner "${position} % ${shards}")
      if(owner EQUAL index)
        list(APPEND filter "${suite}.${case}")
      endif()
      math(EXPR position "${position} + 1")
    endforeach()
    list(JOIN filter ":" filter)
    math(EXPR shard "${index} + 1")
    add_suite_test("${target}/${suite}:${shard}/${shards}" "${filter}")
  endforeach()
endforeach()
