# Libraries behind the resource loaders, all from the system: pugixml (property lists), libpng
# (PNG decoding; measured fastest of libpng, libspng and stb_image on our atlases, see
# bench/png_decode.cpp) and zlib (settings checksum).
# The web build compiles the same libraries from Debian's source packages (scripts/web-sources.sh).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/dependencies-from-source.cmake)
else()
  pkg_check_modules(E2D_RESOURCE_LIBS REQUIRED IMPORTED_TARGET pugixml libpng zlib)
  target_link_libraries(e2d_core PRIVATE PkgConfig::E2D_RESOURCE_LIBS)
endif()
