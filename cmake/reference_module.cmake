# The reference twin of the module, for tests only: the same sources and flags built a second
# time at -O0, in a tree of its own, copied beside the tests as TolvexVireska-O0.dll. The
# engine's tests compare the optimised module with it bit for bit, so an optimisation that
# changes the arithmetic (now or with the next compiler) shows up as a failing test.
include(ExternalProject)

string(TOUPPER "${CMAKE_BUILD_TYPE}" vireska_config)
foreach(lang C CXX)
  string(REGEX REPLACE "(^| )-O[^ ]*" "" flags "${CMAKE_${lang}_FLAGS_${vireska_config}}")
  set(vireska_reference_${lang}_flags "${flags} -O0")
endforeach()

# A nested make shares the outer build's job slots only when called as $(MAKE).
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(vireska_reference_build $(MAKE) TolvexVireska)
else()
  set(vireska_reference_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target TolvexVireska)
endif()

set(VIRESKA_REFERENCE_MODULE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/TolvexVireska-O0.dll)
ExternalProject_Add(vireska_reference_module
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/reference-O0
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}"
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
    "-DCMAKE_C_FLAGS_${vireska_config}=${vireska_reference_C_flags}"
    "-DCMAKE_CXX_FLAGS_${vireska_config}=${vireska_reference_CXX_flags}"
    -DVIRESKA_TESTS=OFF -DVIRESKA_BENCH=OFF
  BUILD_COMMAND ${vireska_reference_build}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different
    <BINARY_DIR>/bin/TolvexVireska.dll ${VIRESKA_REFERENCE_MODULE}
  BUILD_BYPRODUCTS ${VIRESKA_REFERENCE_MODULE})
