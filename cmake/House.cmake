# Shared build rules: every module is one library made of the sources in its folder, installed with its
# headers in the source tree's include layout and exported as TESK::<module>. Installed, the headers sit
# under include/TESK/ and the archives are named libTESK_<module>.a, so that generic names such as
# Support/ or libFoundation.a never meet another package's in a shared prefix.

include(GNUInstallDirs)

option(TESK_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (the project's own tools and CI turn it on)" OFF)

set(HOUSE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# At -O3, GCC 12 warns inside its own standard library about copies it has inlined from std::string
# (-Wrestrict, GCC bug 105329) and from std::vector::insert of a few bytes (-Wstringop-overflow): both are
# false positives on ranges the code can never reach, and GCC 13 no longer reports them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND HOUSE_WARNINGS -Wno-restrict -Wno-stringop-overflow)
endif()
if(TESK_WARNINGS_AS_ERRORS)
  list(APPEND HOUSE_WARNINGS -Werror)
endif()

# house_library(<target> [SOURCES_EXCLUDE <file>...] [LINKS <target>...] [PRIVATE_LINKS <target>...])
# Builds <target> from every .cpp under the calling folder, its rooms included (an interface library while
# it has none), requiring C++20 of whatever links it (its headers need it), and installs every .hpp and .def under the folder, keeping their paths from the project root.
function(house_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES_EXCLUDE;LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_SOURCES_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(includes $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/TESK>)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${includes})
    target_compile_options(${name} PRIVATE ${HOUSE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    target_compile_features(${name} PUBLIC cxx_std_20)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    target_compile_features(${name} INTERFACE cxx_std_20)
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME TESK_${name})
  add_library(TESK::${name} ALIAS ${name})

  install(TARGETS ${name} EXPORT TESKTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/TESK/${folder}
          FILES_MATCHING PATTERN "*.hpp" PATTERN "*.def")
endfunction()
