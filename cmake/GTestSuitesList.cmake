# Run after the executable's link and read by ctest (see GTestSuites.cmake), with executable,
# suites_file, working_directory, label, cost, timeout and cases_per_process set: lists the
# executable's suites when the list is missing or older than the executable, writes one add_test per
# suite (or per shard of a large suite) to suites_file, and, read by ctest, includes it.

if(NOT EXISTS "${executable}")
  # Not built: a test that fails and says so, rather than a run that silently has fewer tests.
  add_test("${executable}_NOT_BUILT" "${executable}")
  return()
endif()

if(NOT EXISTS "${suites_file}" OR "${executable}" IS_NEWER_THAN "${suites_file}")
  execute_process(COMMAND "${executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_directory}"
                  TIMEOUT 120
                  OUTPUT_VARIABLE listing
                  ERROR_VARIABLE listing_errors
                  RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${executable} --gtest_list_tests failed (${listed}):\n${listing}\n${listing_errors}")
  endif()

  # "Suite." lines (a typed suite adds "  # TypeParam = ..."), each followed by "  Case" lines.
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
        set(count_${suite} 0)
      endif()
    elseif(suite AND line MATCHES "^  ([^ ]+)")
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
        math(EXPR count_${suite} "${count_${suite}} + 1")
      endif()
    endif()
  endforeach()

  set(script "")
  foreach(suite IN LISTS suites)
    set(cases ${count_${suite}})
    if(cases EQUAL 0)
      continue()
    endif()
    set(shards 1)
    if(cases_per_process GREATER 0 AND cases GREATER cases_per_process)
      math(EXPR shards "(${cases} + ${cases_per_process} - 1) / ${cases_per_process}")
    endif()
    set(properties "WORKING_DIRECTORY [==[${working_directory}]==] LABELS [==[${label}]==] TIMEOUT ${timeout} COST ${cost}")
    if(shards EQUAL 1)
      string(APPEND script
             "add_test([==[${suite}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n"
             "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
    else()
      math(EXPR last "${shards} - 1")
      foreach(index RANGE ${last})
        math(EXPR shard "${index} + 1")
        set(name "${suite}:${shard}/${shards}")
        string(APPEND script
               "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n"
               "set_tests_properties([==[${name}]==] PROPERTIES ${properties} "
               "ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}]==])\n")
      endforeach()
    endif()
  endforeach()
  file(WRITE "${suites_file}" "${script}")
endif()

# Run as a script after the link, it only writes the list.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  include("${suites_file}")
endif()
