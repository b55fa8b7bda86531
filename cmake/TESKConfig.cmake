# The installed package: find_package(TESK) gives TESK::Foundation ... TESK::CustomUnits, with the
# libraries they link found the way the project's own build finds them.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(simdjson)
find_dependency(PkgConfig)

# The libraries link the pkg-config targets by the names the project's build gave them, prefixed with
# TESK_ so that they never meet the consumer's own.
macro(tesk_find_pkg_config prefix)
  if(NOT TARGET PkgConfig::${prefix})
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
    if(NOT ${prefix}_FOUND)
      set(TESK_FOUND FALSE)
      set(TESK_NOT_FOUND_MESSAGE "TESK needs the pkg-config modules ${ARGN}, which were not found")
      return()
    endif()
  endif()
endmacro()
tesk_find_pkg_config(TESK_ICU icu-uc icu-i18n)
tesk_find_pkg_config(TESK_PLIST libplist-2.0)

include(${CMAKE_CURRENT_LIST_DIR}/TESKTargets.cmake)
