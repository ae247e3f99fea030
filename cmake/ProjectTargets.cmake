# Helpers that turn a folder of the tree into a target, so adding a source file needs no CMake edit.

include(GTestSuites)

# add_layer_library(<name> <folder> [EXCLUDE <subfolder>...] [LINKS <target>...])
# Builds every .cpp/.c under <folder> into a static library. Headers are included by their path from
# the repository root, e.g. "engine/VyrCore/strings/VyrString.h".
function(add_layer_library name folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${excluded}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE project_options PUBLIC ${ARG_LINKS})
endfunction()

# add_static_archives(<name> <library>... [LINKS <target>...])
# An interface target linking the static archive of each library (lib<library>.a) and then LINKS,
# for libraries that no shared library of the process needs: each shared library loaded at
# start-up lengthens every symbol look-up made then, the GL driver's own loading included. The
# archives' symbols stay inside the program, so a shared library loaded later with its own copy
# (libcurl's OpenSSL) keeps it.
function(add_static_archives name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_library(${name} INTERFACE)
  foreach(library IN LISTS ARG_UNPARSED_ARGUMENTS)
    find_library(${library}_ARCHIVE NAMES lib${library}.a REQUIRED)
    target_link_libraries(${name} INTERFACE ${${library}_ARCHIVE})
    target_link_options(${name} INTERFACE LINKER:--exclude-libs,lib${library}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${ARG_LINKS})
endfunction()

# add_run_time_dependencies(<target> <dependency target>...)
# What <target> reads or starts when it runs (a bundle, another program) is built before <target> is
# linked, and a change to it relinks nothing: the link waits on a stamp file that is written once,
# after the dependencies, so a build of <target> alone still builds them. Ninja orders only the link
# (or, for an archive, the links of what uses it), so that the sources of the suites that need the
# game's bundle compile while it is written; Make knows no order across targets but theirs, so there
# <target> waits for them whole.
function(add_run_time_dependencies target)
  set(order ${target}_run_time)
  if(NOT TARGET ${order})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${order}.stamp)
    add_custom_command(OUTPUT ${stamp} COMMAND ${CMAKE_COMMAND} -E touch ${stamp} VERBATIM)
    add_custom_target(${order} DEPENDS ${stamp})
    if(CMAKE_GENERATOR MATCHES "Ninja")
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${stamp})
      else()
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
      endif()
    else()
      add_dependencies(${target} ${order})
    endif()
  endif()
  add_dependencies(${order} ${ARGN})
endfunction()

# add_test_suite(<name> <folder> LINKS <target>... [LABEL <label>] [SLOW])
# One GoogleTest executable per test folder (subfolders are suites of their own); each GoogleTest
# suite of it is one CTest test (GTestSuites.cmake). Tests run from the folder's build directory and
# find fixtures through the TEST_SOURCE_DIR and TEST_BINARY_DIR definitions; each process stores what
# it stores in a data folder of its own (test_main). SLOW suites (whole processes played through) are
# started first and run two cases a process, so that they do not end a parallel run alone; on a
# loaded two-core machine a process of theirs may take many minutes (a case of theirs took 140 s on a
# loaded eight-core one).
function(add_test_suite name folder)
  cmake_parse_arguments(ARG "SLOW" "LABEL" "LINKS" ${ARGN})
  set(cost 0)
  set(cases_per_process 0)
  set(timeout 600)
  set(case_timeout 300)
  if(ARG_SLOW)
    set(cost 100)
    set(cases_per_process 2)
    set(timeout 1800)
    set(case_timeout 600)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_executable(${name} ${sources})
  # Test sources are heavy (the test framework and the code under test): batches of 16 keep a large
  # suite from being one long compile at the end of a build on many cores.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  target_link_libraries(${name} PRIVATE project_options ${ARG_LINKS} test_main GTest::gmock)
  # Shared test support: "tests/support/VyrLogCapture.h".
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
      TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  add_gtest_suites(${name} LABEL "${ARG_LABEL}" COST ${cost} TIMEOUT ${timeout} CASE_TIMEOUT ${case_timeout}
                   CASES_PER_PROCESS ${cases_per_process})
endfunction()

# embed_text(<target> <source file> <symbol>)
# Makes the text of <source file> (relative to the source tree) a string constant <symbol> in a
# generated header named after the file ("GameUsage.txt" gives "GameUsage.h"), which <target>'s
# sources include. The header is written again when the file changes.
function(embed_text target source symbol)
  set(file ${CMAKE_SOURCE_DIR}/${source})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  set(header_dir ${CMAKE_BINARY_DIR}/generated/${target})
  get_filename_component(name ${source} NAME_WE)
  file(CONFIGURE OUTPUT ${header_dir}/${name}.h
       CONTENT "// Written by CMake from ${source}.\n#pragma once\n\ninline constexpr const char ${symbol}[] = R\"text(@text@)text\";\n"
       @ONLY)
  target_include_directories(${target} PRIVATE ${header_dir})
endfunction()
