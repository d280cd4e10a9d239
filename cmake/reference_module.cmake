# The reference twin of the module, for tests only: the same sources and flags built a second
# time at -O0, in a tree of its own, copied beside the tests as TolvexVireska-O0.dll. The
# engine's tests compare the optimised module with it bit for bit, so an optimisation that
# changes the arithmetic (now or with the next compiler) shows up as a failing test.
include(${CMAKE_CURRENT_LIST_DIR}/module_variant.cmake)

vireska_module_variant(vireska_reference_module TolvexVireska-O0.dll -O0)
