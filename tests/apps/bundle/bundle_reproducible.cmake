# Writes the bundle a second time from the same sources and tools and compares it with the build's
# byte for byte: the pack and every loose file. Arguments: the settings of cmake/BuildBundle.cmake
# except STAGE and BUNDLE, plus -DBUILT=<the build's bundle> -DWORK=<scratch>.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/ExpectSame.cmake)

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DTOOLS=${TOOLS} -DPYTHON=${PYTHON} -DPACK_SCRIPT=${PACK_SCRIPT}
          -DFONT_DIR=${FONT_DIR} -DIDENTIFIER=${IDENTIFIER} -DVERSION=${VERSION} "-DEXCLUDE=${EXCLUDE}" -DSTAGE=${WORK}/stage
          -DBUNDLE=${WORK}/bundle -P ${BUILD_SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE built RELATIVE ${BUILT} ${BUILT}/*)
file(GLOB_RECURSE again RELATIVE ${WORK}/bundle ${WORK}/bundle/*)
if(NOT built STREQUAL again)
  message(FATAL_ERROR "the bundles hold different files:\n${built}\n${again}")
endif()
foreach(file IN LISTS built)
  expect_same(${BUILT}/${file} ${WORK}/bundle/${file})
endforeach()
