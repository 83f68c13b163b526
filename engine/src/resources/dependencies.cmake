# Libraries behind the resource loaders, all from the system: pugixml (property lists), libpng
# (PNG decoding; measured fastest of libpng, libspng and stb_image on our atlases, see
# bench/png_decode.cpp) and zlib (settings checksum).
if(ANDROID OR EMSCRIPTEN)
  # Android and the web compile the same libraries from Debian's source packages, whose signed hashes
  # dpkg-source checks (scripts/web-sources.sh): no code is fetched unchecked at build time.
  include(${CMAKE_CURRENT_LIST_DIR}/dependencies-from-source.cmake)
else()
  pkg_check_modules(E2D_RESOURCE_LIBS REQUIRED IMPORTED_TARGET pugixml libpng zlib)
  target_link_libraries(e2d_core PRIVATE PkgConfig::E2D_RESOURCE_LIBS)
endif()
