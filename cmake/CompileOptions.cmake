# Compile options shared by every target of the project.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
if(WARNINGS_AS_ERRORS)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A unity build includes each source into its batch, so GCC takes a test fixture in an anonymous
  # namespace, which TEST_F derives from, for one declared in a header.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(project_options INTERFACE -Wno-subobject-linkage)
  endif()
  # GCC 12 reports false -Wrestrict overlaps inside std::string, and false -Wmaybe-uninitialized
  # members of std::optional and std::variant payloads, at -O2 and above.
  target_compile_options(project_options INTERFACE
                         "$<$<NOT:$<CONFIG:Debug>>:-Wno-restrict;-Wno-maybe-uninitialized>")
endif()

# ./test links with lld: its sanitizer executables, hundreds of megabytes each, link in about a third
# of the time. This lld knows no packed relative relocations, which matter to the shipped game only.
option(LINK_WITH_LLD "Link with ld.lld (faster; without packed relative relocations)" OFF)
if(LINK_WITH_LLD)
  add_link_options(-fuse-ld=lld)
else()
  # Relative relocations packed (DT_RELR): the pointers in the game's vtables and tables then take
  # about 10 KB of relocation records instead of 1 MB, which the loader reads at start and which
  # stays resident.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" HAS_PACKED_RELATIVE_RELOCATIONS)
  if(HAS_PACKED_RELATIVE_RELOCATIONS)
    add_link_options("LINKER:-z,pack-relative-relocs")
  endif()
endif()

if(SANITIZE)
  string(REPLACE "," ";" sanitizer_list "${SANITIZE}")
  foreach(sanitizer IN LISTS sanitizer_list)
    add_compile_options(-fsanitize=${sanitizer})
    add_link_options(-fsanitize=${sanitizer})
  endforeach()
  add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The suite starts its executables, hundreds of megabytes each, a thousand times: linked at a fixed
  # address, they leave the loader no relocations to apply and no pages to copy at each start.
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")
endif()

if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Every library is instrumented for coverage; only fuzz executables link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
