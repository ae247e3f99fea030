# Runs xdstool on the text fixture of each compiled-in definition: text -> binary -> text must give
# the fixture back byte for byte, binary -> binary the same binary, and "info" the definition's
# length. Arguments: -DTOOL=<xdstool> -DFIXTURES=<folder> -DWORK=<scratch folder>.
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "xdstool ${ARGN} failed (${status}): ${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../../support/ExpectSame.cmake)

foreach(pair gesture_templates:309 credits_text_data_entries:424 fonts:1404 string_table:373)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 definition)
  list(GET pair 1 length)
  string(REPLACE "_text_data_entries" "" fixture ${definition})

  run(info ${definition})
  if(NOT output MATCHES "^${definition}: ${length} bytes, CRC-32 0x[0-9a-f]+\n$")
    message(FATAL_ERROR "unexpected info for ${definition}: ${output}")
  endif()

  run(binary ${definition} ${FIXTURES}/${fixture}.xml ${WORK}/${fixture}.xds)
  run(text ${definition} ${WORK}/${fixture}.xds ${WORK}/${fixture}.xml)
  expect_same(${FIXTURES}/${fixture}.xml ${WORK}/${fixture}.xml)
  run(binary ${definition} ${WORK}/${fixture}.xds ${WORK}/${fixture}.again.xds)
  expect_same(${WORK}/${fixture}.xds ${WORK}/${fixture}.again.xds)
endforeach()

# A broken input is refused and nothing is written.
file(WRITE ${WORK}/broken.xml "<?xml version=\"1.0\"?><VyrStream><string_table>")
file(REMOVE ${WORK}/broken.xds)
execute_process(COMMAND ${TOOL} binary string_table ${WORK}/broken.xml ${WORK}/broken.xds RESULT_VARIABLE status
                ERROR_VARIABLE output)
if(status EQUAL 0 OR EXISTS ${WORK}/broken.xds OR NOT output MATCHES "XML Error: Unexpected end of XML text")
  message(FATAL_ERROR "a broken input was not refused: ${output}")
endif()
