# Writes the application bundle from assets/: runs every asset tool into a staging folder, packs
# the staged pack folder into zqcmn.pak and puts the loose files beside it. Run as a script:
#
#   cmake -DSOURCE=<assets> -DSTAGE=<scratch> -DBUNDLE=<bundle> -DTOOLS=<folder of the tools>
#         -DPYTHON=/usr/bin/python3 -DPACK_SCRIPT=<make_pack.py> -DFONT_DIR=<DejaVu folder>
#         -DIDENTIFIER=<bundle id> -DVERSION=<version> [-DEXCLUDE=<folder;...>] -P BuildBundle.cmake
#
# EXCLUDE names first-level folders of SOURCE that belong to another bundle (the game's sources
# under assets/game/ make a bundle of their own) and are left out here.
#
# What each source under assets/ becomes (paths keep their folder):
#   *.xml      data stream in text form -> <name>.xds in the pack (definition from its record)
#   *.model    podwrite source          -> <name>.pod in the pack
#   *.objlist  objlist source           -> <name>.bin in the pack
#   *.levelsets levelsets rules         -> every level file of its sets (<set>_<nnn>_objs.bin)
#   *.images   uiimages list            -> its PNG files in the pack; lists under ui/ also get the
#                                          double-size twins under 640x960px/
#   *.fonts    fontatlas list           -> <font>.xds and <font>_0.png in the pack, and their
#                                          double-size twins under 640x960px/
#   *.sounds   synth list               -> its sound files: in the pack, or loose under music/
#   *.txt, *.md  notes and test inputs, not packed
#   bundle/... copied loose into the bundle as they are; an image list there gives its PNG files
#              loose in that folder (the social client reads its images from the bundle root)
# Anything else stops the build, so a new kind of source cannot be silently left out.
cmake_minimum_required(VERSION 3.25)

foreach(required SOURCE STAGE BUNDLE TOOLS PYTHON PACK_SCRIPT FONT_DIR IDENTIFIER VERSION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "BuildBundle.cmake needs -D${required}=...")
  endif()
endforeach()

set(pack_dir ${STAGE}/pack)
set(loose_dir ${STAGE}/loose)
set(work_dir ${STAGE}/work)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${pack_dir} ${loose_dir} ${work_dir})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The record element a data stream's text form opens with names its definition.
function(stream_definition source out_var)
  file(READ ${source} text LIMIT 256)
  if(NOT text MATCHES "<VyrStream>[ \t\r\n]*<([A-Za-z_]+)>")
    message(FATAL_ERROR "${source}: not a data stream in text form")
  endif()
  set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Statements of a list source: lines without comments, blank lines left out.
function(list_statements source out_var)
  file(STRINGS ${source} lines)
  set(statements "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND statements "${line}")
    endif()
  endforeach()
  set(${out_var} "${statements}" PARENT_SCOPE)
endfunction()

# One font of a list at `times` its sizes (pixels and padding), into `out_dir` of the pack.
function(build_font source folder statement times out_dir)
  separate_arguments(words UNIX_COMMAND "${statement}")
  list(POP_FRONT words name)
  set(font_work ${work_dir}/fonts_x${times})
  file(MAKE_DIRECTORY ${font_work} ${out_dir})
  set(arguments --name ${name} --out ${font_work} --texture-path ${folder}/)
  foreach(word IN LISTS words)
    if(NOT word MATCHES "^([a-z-]+)=(.+)$")
      message(FATAL_ERROR "${source}: expected name=value, found ${word}")
    endif()
    set(value ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 STREQUAL "face" AND NOT IS_ABSOLUTE ${value})
      set(value ${FONT_DIR}/${value})
    elseif(CMAKE_MATCH_1 STREQUAL "size" OR CMAKE_MATCH_1 STREQUAL "padding")
      math(EXPR value "${value} * ${times}")
    endif()
    list(APPEND arguments --${CMAKE_MATCH_1} ${value})
  endforeach()
  run(${TOOLS}/fontatlas ${arguments})
  file(COPY_FILE ${font_work}/${name}_0.png ${out_dir}/${name}_0.png)
  run(${TOOLS}/xdstool binary fonts ${font_work}/${name}.xml ${out_dir}/${name}.xds)
endfunction()

# "<font> face=<file> size=<pixels> [chars=...] [padding=...]" -> fontatlas, then xdstool; each font
# also at twice its size under 640x960px/, where the double-resolution screens find it first (their
# preload scales fonts by a half, so text keeps its size in points and gains the pixels).
function(build_fonts source folder)
  list_statements(${source} statements)
  foreach(statement IN LISTS statements)
    build_font(${source} ${folder} "${statement}" 1 ${pack_dir}/${folder})
    build_font(${source} ${folder} "${statement}" 2 ${pack_dir}/640x960px/${folder})
  endforeach()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(excluded IN LISTS EXCLUDE)
  list(FILTER sources EXCLUDE REGEX "^${excluded}/")
endforeach()
list(SORT sources)
foreach(relative IN LISTS sources)
  set(source ${SOURCE}/${relative})
  get_filename_component(folder ${relative} DIRECTORY)
  get_filename_component(stem ${relative} NAME_WLE)
  get_filename_component(extension ${relative} LAST_EXT)
  set(target_dir ${pack_dir}/${folder})
  if(relative MATCHES "^bundle/(.*)$")
    get_filename_component(loose_folder ${loose_dir}/${CMAKE_MATCH_1} DIRECTORY)
    file(MAKE_DIRECTORY ${loose_folder})
    if(extension STREQUAL ".images")
      run(${TOOLS}/uiimages ${source} ${loose_folder})
    else()
      file(COPY_FILE ${source} ${loose_dir}/${CMAKE_MATCH_1})
    endif()
    continue()
  endif()
  file(MAKE_DIRECTORY ${target_dir})
  if(extension STREQUAL ".xml")
    stream_definition(${source} definition)
    run(${TOOLS}/xdstool binary ${definition} ${source} ${target_dir}/${stem}.xds)
  elseif(extension STREQUAL ".model")
    run(${TOOLS}/podwrite ${source} ${target_dir}/${stem}.pod)
  elseif(extension STREQUAL ".objlist")
    run(${TOOLS}/objlist ${source} ${target_dir}/${stem}.bin)
  elseif(extension STREQUAL ".levelsets")
    run(${TOOLS}/levelsets ${source} ${target_dir})
  elseif(extension STREQUAL ".images")
    if(relative MATCHES "^ui/")
      file(MAKE_DIRECTORY ${pack_dir}/640x960px/${folder})
      run(${TOOLS}/uiimages ${source} ${target_dir} --double ${pack_dir}/640x960px/${folder})
    else()
      run(${TOOLS}/uiimages ${source} ${target_dir})
    endif()
  elseif(extension STREQUAL ".fonts")
    build_fonts(${source} ${folder})
  elseif(extension STREQUAL ".sounds")
    if(folder STREQUAL "music")
      run(${TOOLS}/synth ${source} ${loose_dir})
    else()
      run(${TOOLS}/synth ${source} ${target_dir})
    endif()
  elseif(NOT extension MATCHES "^\\.(txt|md)$")
    message(FATAL_ERROR "assets/${relative}: no rule makes a bundle file of it")
  endif()
endforeach()

# Folders that were made but hold nothing (notes only) are not part of the pack.
run(find ${pack_dir} -mindepth 1 -type d -empty -delete)

file(REMOVE_RECURSE ${BUNDLE})
file(MAKE_DIRECTORY ${BUNDLE})
run(${PYTHON} ${PACK_SCRIPT} ${pack_dir} ${BUNDLE}/zqcmn.pak)
file(COPY ${loose_dir}/ DESTINATION ${BUNDLE})
file(WRITE ${BUNDLE}/Info.json
     "{\n  \"CFBundleIdentifier\": \"${IDENTIFIER}\",\n  \"CFBundleVersion\": \"${VERSION}\"\n}\n")
