# Every data-stream source of the bundle, the generated fonts included, goes text -> binary -> text
# through xdstool unchanged, and the binary the build packed is that same binary.
# Arguments: -DTOOL=<xdstool> -DASSETS=<assets> -DSTAGE=<asset stage of the build> -DWORK=<scratch>
# [-DEXCLUDE=<folder;...>] (first-level folders of ASSETS that another bundle is made from).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/ExpectSame.cmake)

file(GLOB_RECURSE sources RELATIVE ${ASSETS} ${ASSETS}/*.xml)
# Files under bundle/ are copied into the bundle loose, as they are: no data streams among them.
list(FILTER sources EXCLUDE REGEX "^bundle/")
foreach(excluded IN LISTS EXCLUDE)
  list(FILTER sources EXCLUDE REGEX "^${excluded}/")
endforeach()
# The fonts are generated at each scale: fonts_x1 packs into fonts/, fonts_x2 into 640x960px/fonts/.
file(GLOB fonts RELATIVE ${STAGE}/work ${STAGE}/work/fonts_x1/*.xml ${STAGE}/work/fonts_x2/*.xml)
set(checked 0)
foreach(source IN LISTS sources fonts)
  if(EXISTS ${ASSETS}/${source})
    set(path ${ASSETS}/${source})
    get_filename_component(folder ${source} DIRECTORY)
  else()
    set(path ${STAGE}/work/${source})
    if(source MATCHES "^fonts_x2/")
      set(folder 640x960px/fonts)
    else()
      set(folder fonts)
    endif()
  endif()
  get_filename_component(stem ${source} NAME_WLE)
  file(READ ${path} head LIMIT 256)
  string(REGEX MATCH "<VyrStream>[ \t\r\n]*<([A-Za-z_]+)>" found "${head}")
  if(NOT found)
    message(FATAL_ERROR "${path} is not a data stream in text form")
  endif()
  set(definition ${CMAKE_MATCH_1})
  string(MAKE_C_IDENTIFIER ${source} scratch)
  execute_process(COMMAND ${TOOL} binary ${definition} ${path} ${WORK}/${scratch}.xds COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TOOL} text ${definition} ${WORK}/${scratch}.xds ${WORK}/${scratch}.xml COMMAND_ERROR_IS_FATAL ANY)
  expect_same(${path} ${WORK}/${scratch}.xml)
  expect_same(${WORK}/${scratch}.xds ${STAGE}/pack/${folder}/${stem}.xds)
  math(EXPR checked "${checked} + 1")
endforeach()
# Four hand-written streams (two tables, the templates, the credits) and the fonts.
if(checked LESS 6)
  message(FATAL_ERROR "only ${checked} data streams were found")
endif()
