# Helpers shared by every module's CMakeLists.txt.

# Core code holds text as GBK bytes: Chinese literals in the UTF-8 sources become GBK.
set(CHENGLAN_GBK_FLAGS -finput-charset=UTF-8 -fexec-charset=GBK)

# chenglan_core_library(NAME SOURCES... [DEPS libs...])
function(chenglan_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${CHENGLAN_GBK_FLAGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# chenglan_tests(MODULE DEPS libs...): one GoogleTest executable from tests/<MODULE>/*.cpp.
function(chenglan_tests module)
  cmake_parse_arguments(ARG "GBK" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${module}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${module}_tests)
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${CHENGLAN_GBK_FLAGS})
  target_compile_definitions(${target} PRIVATE
    CHENGLAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CHENGLAN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${module})
endfunction()

# chenglan_bench(MODULE DEPS libs...): one Google Benchmark executable from bench/<MODULE>/*.cpp.
function(chenglan_bench module)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${module}/*.cpp)
  if(NOT sources)
    return()
  endif()
  find_package(benchmark REQUIRED)
  set(target bench_${module})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${CHENGLAN_GBK_FLAGS})
  target_compile_definitions(${target} PRIVATE CHENGLAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# chenglan_gzipped(TARGET FILE): builds FILE.gz (as Debian wants documents: best compression, no
# name or time stamp inside) with the default build, under the target name TARGET.
find_program(GZIP gzip REQUIRED)
function(chenglan_gzipped target file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GZIP} -9nkf ${file}
    DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
