# Layers the build enforces. Code includes by path from the repository root
# ("platform/ui/View.h"), but no target sees the repository root: each folder that is a layer is
# published as an include root of its own, <build>/layers/<name>/, holding a link to the folder at
# its usual path and nothing else. A target sees only the roots of the layers it links, so an
# include of any other layer is not found and the build fails.
#
# Limits of the scheme: an include spelled relative to the including file ("../net/X.h") escapes
# it, which is why every include names its path from the repository root; compiler messages show
# a header at its path below <build>/layers/, a link to the source file.

set(AMPORA_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Sets <out> to the include root that shows only <folder> (relative to the repository root).
function(ampora_layer_root folder out)
  string(REPLACE "/" "." name ${folder})
  set(root ${AMPORA_LAYER_ROOTS}/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# libplist's header lies in the compiler's own search path, where no include root can hide it;
# a root holding a header of the same name that stops the compile shadows it instead. Every
# target but the property-list reader and writer gets it.
set(AMPORA_NO_LIBPLIST_ROOT ${AMPORA_LAYER_ROOTS}/no-libplist)
file(CONFIGURE OUTPUT ${AMPORA_NO_LIBPLIST_ROOT}/plist/plist.h CONTENT
  "#error \"libplist is for the property-list reader and writer alone (platform/foundation/PropertyList.cpp)\"\n")

# A library of product code (app/, settings/): its own folder as a layer, platform's public
# headers through the platform library, nothing of the other product or of libplist.
function(ampora_product_library target folder)
  ampora_layer_root(${folder} root)
  target_include_directories(${target} PUBLIC ${root} PRIVATE ${AMPORA_NO_LIBPLIST_ROOT})
  target_link_libraries(${target} PUBLIC platform)
endfunction()
