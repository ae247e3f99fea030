# The tools that generate the asset pack from assets/, and the bundle they write: the folder
# "bundle" next to the executables (zqcmn.pak, the loose music, html/ and Info.json), the default
# bundle root of plat::Paths. Each tool is a library (tests link it) and a small executable.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
find_package(PNG REQUIRED)

add_layer_library(assettext apps/assettext)
add_layer_library(objlistwriter apps/objlist EXCLUDE tool LINKS assettext vyrframework)
add_layer_library(podwriter apps/podwrite EXCLUDE tool LINKS assettext vyrframework)
add_layer_library(fontatlaswriter apps/fontatlas EXCLUDE tool
                  LINKS assettext PkgConfig::FREETYPE PNG::PNG)
add_layer_library(uiimagepainter apps/uiimages EXCLUDE tool LINKS assettext PkgConfig::CAIRO
                  PkgConfig::FREETYPE)
add_layer_library(soundsynth apps/synth EXCLUDE tool LINKS assettext PkgConfig::VORBISENC)
# The ladder level sets' object lists, generated from their rules.
add_layer_library(levelsetgen apps/levelsets EXCLUDE tool LINKS objlistwriter)

foreach(tool_and_library objlist:objlistwriter podwrite:podwriter fontatlas:fontatlaswriter
                         uiimages:uiimagepainter synth:soundsynth levelsets:levelsetgen)
  string(REPLACE ":" ";" tool_and_library ${tool_and_library})
  list(GET tool_and_library 0 tool)
  list(GET tool_and_library 1 library)
  add_executable(${tool} apps/${tool}/tool/main.cpp)
  target_link_libraries(${tool} PRIVATE project_options ${library})
endforeach()

# The bundle: rewritten whole whenever a source or a tool changes (a few seconds). The fuzz build
# compiles the tools but writes no bundle.
if(NOT FUZZ)
  file(GLOB_RECURSE asset_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  list(FILTER asset_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/assets/game/")
  set(ASSET_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundle)
  set(ASSET_STAGE_DIR ${CMAKE_BINARY_DIR}/asset_stage)
  # The settings a run of cmake/BuildBundle.cmake needs but STAGE and BUNDLE (tests reuse them).
  set(ASSET_BUNDLE_SETTINGS
      -DSOURCE=${CMAKE_SOURCE_DIR}/assets -DTOOLS=$<TARGET_FILE_DIR:podwrite> -DPYTHON=/usr/bin/python3
      -DPACK_SCRIPT=${CMAKE_SOURCE_DIR}/apps/assetpack/make_pack.py -DFONT_DIR=/usr/share/fonts/truetype/dejavu
      -DIDENTIFIER=com.example.bramblehoofball -DVERSION=${PROJECT_VERSION} -DEXCLUDE=game)
  add_custom_command(
    OUTPUT ${ASSET_BUNDLE_DIR}/zqcmn.pak ${ASSET_BUNDLE_DIR}/Info.json
    COMMAND ${CMAKE_COMMAND} ${ASSET_BUNDLE_SETTINGS} -DSTAGE=${ASSET_STAGE_DIR} -DBUNDLE=${ASSET_BUNDLE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/BuildBundle.cmake
    DEPENDS ${asset_sources} ${CMAKE_SOURCE_DIR}/cmake/BuildBundle.cmake ${CMAKE_SOURCE_DIR}/apps/assetpack/make_pack.py
            podwrite objlist fontatlas uiimages synth xdstool
    COMMENT "Writing the asset bundle"
    VERBATIM)
  set(ASSET_BUNDLE ${ASSET_BUNDLE_DIR}/zqcmn.pak)
  add_custom_target(asset_bundle ALL DEPENDS ${ASSET_BUNDLE})
endif()

# The game's own bundle, from assets/game/ alone: "game/bundle" in the build folder, so a game
# executable written to "game/" finds it as its default bundle root. The demonstration keeps the
# bundle above; the two never share a file (both have a "language/proj_english.xds").
if(NOT FUZZ)
  file(GLOB_RECURSE game_asset_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/game/*)
  set(GAME_BUNDLE_DIR ${CMAKE_BINARY_DIR}/game/bundle)
  set(GAME_ASSET_STAGE_DIR ${CMAKE_BINARY_DIR}/game_asset_stage)
  set(GAME_BUNDLE_SETTINGS
      -DSOURCE=${CMAKE_SOURCE_DIR}/assets/game -DTOOLS=$<TARGET_FILE_DIR:podwrite> -DPYTHON=/usr/bin/python3
      -DPACK_SCRIPT=${CMAKE_SOURCE_DIR}/apps/assetpack/make_pack.py -DFONT_DIR=/usr/share/fonts/truetype/dejavu
      -DIDENTIFIER=com.example.bramblehoofball -DVERSION=${PROJECT_VERSION})
  add_custom_command(
    OUTPUT ${GAME_BUNDLE_DIR}/zqcmn.pak ${GAME_BUNDLE_DIR}/Info.json
    COMMAND ${CMAKE_COMMAND} ${GAME_BUNDLE_SETTINGS} -DSTAGE=${GAME_ASSET_STAGE_DIR} -DBUNDLE=${GAME_BUNDLE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/BuildBundle.cmake
    DEPENDS ${game_asset_sources} ${CMAKE_SOURCE_DIR}/cmake/BuildBundle.cmake
            ${CMAKE_SOURCE_DIR}/apps/assetpack/make_pack.py podwrite fontatlas uiimages synth xdstool
            objlist levelsets
    COMMENT "Writing the game's asset bundle"
    VERBATIM)
  set(GAME_BUNDLE ${GAME_BUNDLE_DIR}/zqcmn.pak)
  add_custom_target(game_asset_bundle ALL DEPENDS ${GAME_BUNDLE})
endif()
