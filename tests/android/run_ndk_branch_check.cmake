# Configures and builds the project's Android branch (ZUV_ANDROID, as the Gradle release build sets
# it) with the host compiler, then checks the library it links (run_symbol_check.cmake): the NDK
# build's own CMake files, link options and --no-undefined, not the host build's copy of them.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${THIRD_PARTY}/complete)
  message("NDK BRANCH CHECK SKIPPED: no third-party sources in ${THIRD_PARTY} (scripts/web-sources.sh ${THIRD_PARTY})")
  return()
endif()

# The doubles under the names the Android branch links.
file(MAKE_DIRECTORY ${WORK}/ndk-libs)
foreach(name android log)
  file(CREATE_LINK ${DOUBLES} ${WORK}/ndk-libs/lib${name}.so SYMBOLIC)
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G ${GENERATOR}
          -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/host-ndk-toolchain.cmake
          -DZUV_HOST_JNI=${JDK} -DZUV_HOST_NDK_LIBS=${WORK}/ndk-libs -DZUV_ANDROID=ON
          -DZUV_SIMULATED_ADS=OFF -DZUV_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Release
          -DZUV_THIRD_PARTY_SOURCES=${THIRD_PARTY}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Android branch does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target zuvelin --parallel
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Android branch does not build:\n${out}")
endif()
message("ok    the Android branch configures and links libzuvelin.so with --no-undefined")

file(GLOB_RECURSE library ${WORK}/build/*/libzuvelin.so)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=${library} -DREADELF=${READELF} -DNM=${NM} -DJAVAC=${JAVAC} -DJAVAP=${JAVAP}
          -DCLASSES=${CLASSES} "-DNATIVE_SOURCES=${NATIVE_SOURCES}" -DLOOKUPS=${LOOKUPS} -DWORK=${WORK}/symbols
          -P ${CMAKE_CURRENT_LIST_DIR}/run_symbol_check.cmake
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Android branch's library fails its checks")
endif()
