# Tests of the asset tools and of the bundle the build writes (label "apps"). Included from the
# testing block of the top-level CMakeLists.txt, after cmake/AssetTools.cmake.
add_test_suite(objlist_tests tests/apps/objlist LINKS objlistwriter LABEL apps)
add_test_suite(podwrite_tests tests/apps/podwrite LINKS podwriter LABEL apps)

if(NOT FUZZ)
  add_test_suite(bundle_tests tests/apps/bundle
                 LINKS vyrframework plataudio fontatlaswriter uiimagepainter soundsynth nlohmann_json::nlohmann_json
                       PkgConfig::FREETYPE PNG::PNG LABEL apps)
  target_compile_definitions(bundle_tests PRIVATE BUNDLE_VERSION="${PROJECT_VERSION}")
  add_test(NAME bundle_data_stream_round_trip
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:xdstool> -DASSETS=${CMAKE_SOURCE_DIR}/assets
                   -DSTAGE=${ASSET_STAGE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/bundle_data_stream_round_trip -DEXCLUDE=game
                   -P ${CMAKE_SOURCE_DIR}/tests/apps/bundle/data_stream_round_trip.cmake)
  add_test(NAME bundle_reproducible
           COMMAND ${CMAKE_COMMAND} ${ASSET_BUNDLE_SETTINGS} -DBUILD_SCRIPT=${CMAKE_SOURCE_DIR}/cmake/BuildBundle.cmake
                   -DBUILT=${ASSET_BUNDLE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/bundle_reproducible
                   -P ${CMAKE_SOURCE_DIR}/tests/apps/bundle/bundle_reproducible.cmake)
  set_tests_properties(bundle_data_stream_round_trip bundle_reproducible PROPERTIES LABELS apps TIMEOUT 300)
endif()

# The game's bundle: the same round trip and reproducibility checks, and its own suite.
if(NOT FUZZ)
  add_test(NAME game_bundle_data_stream_round_trip
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:xdstool> -DASSETS=${CMAKE_SOURCE_DIR}/assets/game
                   -DSTAGE=${GAME_ASSET_STAGE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/game_bundle_data_stream_round_trip
                   -P ${CMAKE_SOURCE_DIR}/tests/apps/bundle/data_stream_round_trip.cmake)
  add_test(NAME game_bundle_reproducible
           COMMAND ${CMAKE_COMMAND} ${GAME_BUNDLE_SETTINGS} -DBUILD_SCRIPT=${CMAKE_SOURCE_DIR}/cmake/BuildBundle.cmake
                   -DBUILT=${GAME_BUNDLE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/game_bundle_reproducible
                   -P ${CMAKE_SOURCE_DIR}/tests/apps/bundle/bundle_reproducible.cmake)
  set_tests_properties(game_bundle_data_stream_round_trip game_bundle_reproducible PROPERTIES LABELS game COST 100
                       TIMEOUT 300)
endif()
