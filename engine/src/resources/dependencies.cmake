# Libraries behind the resource loaders, all from the system: pugixml (property lists), libpng
# (PNG decoding; measured fastest of libpng, libspng and stb_image on our atlases, see
# bench/png_decode.cpp) and zlib (settings checksum).
pkg_check_modules(E2D_RESOURCE_LIBS REQUIRED IMPORTED_TARGET pugixml libpng zlib)
target_link_libraries(e2d_core PRIVATE PkgConfig::E2D_RESOURCE_LIBS)
