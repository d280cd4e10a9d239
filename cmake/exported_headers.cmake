# Each library says which headers it offers, and a file sees only the headers of what its
# target links: there is no include directory over the whole tree, so an include against the
# direction of the libraries (the engine reaching into the shell, say) fails to compile.
#
# Headers are named from outside as "folder/header.h" (same folder: the plain name). A target's
# offered headers are links in a tree of its own under the build directory, pointing at the
# sources, so the sources stay where the layout keeps them.

set(VIRESKA_EXPORTED_DIR ${CMAKE_BINARY_DIR}/exported)

# The target's own sources see its offered headers as its users do.
function(vireska_use_offered target root)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# vireska_offer_folder(target folder): every header of <folder> (a folder of the source tree,
# named by its last part) to the users of <target>.
function(vireska_offer_folder target folder)
  get_filename_component(name ${folder} NAME)
  set(root ${VIRESKA_EXPORTED_DIR}/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${name} SYMBOLIC)
  vireska_use_offered(${target} ${root})
endfunction()

# vireska_offer_headers(target folder header...): only the headers named.
function(vireska_offer_headers target folder)
  get_filename_component(name ${folder} NAME)
  set(root ${VIRESKA_EXPORTED_DIR}/${target})
  file(MAKE_DIRECTORY ${root}/${name})
  foreach(header ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${name}/${header} SYMBOLIC)
  endforeach()
  vireska_use_offered(${target} ${root})
endfunction()
