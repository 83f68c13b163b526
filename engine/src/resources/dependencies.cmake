# Libraries behind the resource loaders, all from the system: pugixml (property lists), libspng
# (PNG decoding; measured fastest of libspng, libpng and stb_image, see bench/png_decode.cpp) and
# zlib (settings checksum).
pkg_check_modules(E2D_RESOURCE_LIBS REQUIRED IMPORTED_TARGET pugixml spng zlib)
target_link_libraries(e2d_core PRIVATE PkgConfig::E2D_RESOURCE_LIBS)
