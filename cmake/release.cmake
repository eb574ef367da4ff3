# The release version, kept in VERSION at the root: the resource script's
# version block, the zip's name and the tests all read it from there.
file(STRINGS "${PROJECT_SOURCE_DIR}/VERSION" PAILOOM_VERSION LIMIT_COUNT 1)
if(NOT PAILOOM_VERSION MATCHES "^([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION must read MAJOR.MINOR, not '${PAILOOM_VERSION}'")
endif()
set(PAILOOM_VERSION_MAJOR ${CMAKE_MATCH_1})
set(PAILOOM_VERSION_MINOR ${CMAKE_MATCH_2})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/VERSION")

# The process manifest carries the same version: made from its template at
# configure time, so it depends on VERSION alone and two builds agree.
set(PAILOOM_MANIFEST_DIR "${CMAKE_BINARY_DIR}/manifest")
configure_file("${PROJECT_SOURCE_DIR}/res/pailoom.manifest.in" "${PAILOOM_MANIFEST_DIR}/pailoom.manifest" @ONLY)

# Two builds of one commit must give the same bytes: no link time in the PE
# header (the release stamps the commit's date when it strips the program),
# and no checkout or build directory in anything the compiler writes.
if(PAILOOM_WINDOWS)
  add_link_options(-Wl,--no-insert-timestamp)
  add_compile_options(
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
    "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
endif()
