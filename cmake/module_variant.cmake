# A variant of the module for tests and the benchmark only: the same sources built a second
# time in a tree of its own, with the build type's -O flag replaced by OPTIMISATION and any
# further CMake arguments, copied beside the programs as FILE. Each build of the target
# rebuilds it; with EXCLUDE_FROM_ALL only a build that names the target does.
#   vireska_module_variant(target file optimisation [EXCLUDE_FROM_ALL] [cmake arguments...])
include(ExternalProject)

function(vireska_module_variant target file optimisation)
  cmake_parse_arguments(V "EXCLUDE_FROM_ALL" "" "" ${ARGN})
  set(exclude OFF)
  if(V_EXCLUDE_FROM_ALL)
    set(exclude ON)
  endif()
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-O[^ ]*" "" flags "${CMAKE_${lang}_FLAGS_${config}}")
    set(${lang}_flags "${flags} ${optimisation}")
  endforeach()
  # A nested make shares the outer build's job slots only when called as $(MAKE).
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build $(MAKE) TolvexVireska)
  else()
    set(build ${CMAKE_COMMAND} --build <BINARY_DIR> --target TolvexVireska)
  endif()
  ExternalProject_Add(${target}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/${target}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}"
      "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
      "-DCMAKE_C_FLAGS_${config}=${C_flags}"
      "-DCMAKE_CXX_FLAGS_${config}=${CXX_flags}"
      -DVIRESKA_TESTS=OFF -DVIRESKA_BENCH=OFF ${V_UNPARSED_ARGUMENTS}
    BUILD_COMMAND ${build}
    BUILD_ALWAYS ON
    EXCLUDE_FROM_ALL ${exclude}
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
      <BINARY_DIR>/bin/TolvexVireska.dll ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file}
    BUILD_BYPRODUCTS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
endfunction()
