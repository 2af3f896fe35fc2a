# One static library per source folder. A module's sources are the .cpp files
# of its folder; its public include root is src/, so includes read
# "engine/core/object.hpp". Tests of a module live in the mirrored folder
# under tests/ and become one executable named test_<module>.

set(KERB_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wno-missing-field-initializers)
if(KERB_WERROR)
  list(APPEND KERB_WARNINGS -Werror)
endif()

if(KERB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kerb_module(NAME DIR <dir relative to src> DEPS <targets...>)
function(kerb_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_options(${name} PRIVATE ${KERB_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KERB_MODULES ${name})
  set_property(GLOBAL PROPERTY KERB_MODULE_DIR_${name} ${M_DIR})
endfunction()

# kerb_tests(MODULE) builds tests/<dir of MODULE>/*.cpp into test_<MODULE>.
function(kerb_tests module)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  get_property(dir GLOBAL PROPERTY KERB_MODULE_DIR_${module})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${module} ${srcs})
  target_link_libraries(test_${module} PRIVATE ${module} ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${module} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(test_${module} PRIVATE ${KERB_WARNINGS})
  target_compile_definitions(test_${module} PRIVATE KERB_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${module} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
