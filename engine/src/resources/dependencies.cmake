# Libraries behind the resource loaders, all from the system: pugixml (property lists), libpng
# (PNG decoding; measured fastest of libpng, libspng and stb_image on our atlases, see
# bench/png_decode.cpp) and zlib (settings checksum).
if(ANDROID)
  # The NDK has zlib; pugixml and libpng are built from their release sources.
  include(FetchContent)
  FetchContent_Declare(pugixml GIT_REPOSITORY https://github.com/zeux/pugixml.git GIT_TAG v1.13)
  FetchContent_Declare(libpng GIT_REPOSITORY https://github.com/pnggroup/libpng.git GIT_TAG v1.6.40)
  set(PNG_SHARED OFF CACHE BOOL "" FORCE)
  set(PNG_TESTS OFF CACHE BOOL "" FORCE)
  set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
  # Plain C decoding on every ABI: no run-time CPU checks to port.
  set(PNG_HARDWARE_OPTIMIZATIONS OFF CACHE BOOL "" FORCE)
  FetchContent_MakeAvailable(pugixml libpng)
  find_package(ZLIB REQUIRED)
  target_include_directories(e2d_core PRIVATE ${libpng_SOURCE_DIR} ${libpng_BINARY_DIR})
  target_link_libraries(e2d_core PRIVATE pugixml::static png_static ZLIB::ZLIB)
elseif(EMSCRIPTEN)
  # The web build compiles the same libraries from Debian's source packages (scripts/web-sources.sh).
  include(${CMAKE_CURRENT_LIST_DIR}/dependencies-from-source.cmake)
else()
  pkg_check_modules(E2D_RESOURCE_LIBS REQUIRED IMPORTED_TARGET pugixml libpng zlib)
  target_link_libraries(e2d_core PRIVATE PkgConfig::E2D_RESOURCE_LIBS)
endif()
