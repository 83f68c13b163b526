# The fuzz targets, shared by the libFuzzer build (fuzz/CMakeLists.txt, clang only) and the
# smoke runs built with every compiler (tests/resources/CMakeLists.txt).
set(ZUV_FUZZ_TARGETS plist fnt atlas settings)
set(ZUV_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

# One executable per target: `driver` is "libfuzzer" or "smoke".
function(zuv_add_fuzz_target name driver)
  set(exe fuzz_${name})
  if(driver STREQUAL "smoke")
    set(exe fuzz_smoke_${name})
    add_executable(${exe} ${ZUV_FUZZ_DIR}/${name}_fuzz.cpp ${ZUV_FUZZ_DIR}/smoke_driver.cpp)
  else()
    add_executable(${exe} ${ZUV_FUZZ_DIR}/${name}_fuzz.cpp)
    target_compile_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
  endif()
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/engine/src)
  target_link_libraries(${exe} PRIVATE e2d_core zuv_warnings)
endfunction()
