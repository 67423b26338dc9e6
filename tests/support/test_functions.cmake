# How a test executable is made, once for every folder of tests/.
#
#   tamreen_add_test(<target> SOURCES <files...> [LIBS <targets...>] [WIDGETS]
#                    [TEST_PREFIX <prefix>] [FILTER <gtest filter>] [ON_POSTGRESQL]
#                    [PROPERTIES <test properties...>])
#
# Builds <target> from GoogleTest files and registers each of its tests with ctest
# (those the filter lets through, their names after the prefix).
# WIDGETS: the tests drive widgets; they get the shared main() (one QApplication, right
# to left, Arabic look) and run on the offscreen platform. Otherwise gtest_main.
# FILTER: only the tests it matches are registered (the rest may be registered by
# tamreen_add_postgresql_tests). ON_POSTGRESQL: the tests are registered only to run on
# the PostgreSQL test cluster (see tamreen_add_postgresql_tests).
function(tamreen_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS;ON_POSTGRESQL" "TEST_PREFIX;FILTER;TEST_FILTER" "SOURCES;LIBS;PROPERTIES")
  if(arg_TEST_FILTER)
    set(arg_FILTER ${arg_TEST_FILTER})
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBS} tamreen_test_support)
  # The code under test is built as the program is; the tests themselves without
  # optimisation, which halves their share of the build (most of it) on a small machine.
  target_compile_options(${target} PRIVATE -O0)
  set(properties ${arg_PROPERTIES})
  if(arg_WIDGETS)
    target_link_libraries(${target} PRIVATE tamreen_widget_test_main)
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  if(arg_ON_POSTGRESQL)
    tamreen_add_postgresql_tests(${target} FILTER "${arg_FILTER}" PROPERTIES ${properties})
    return()
  endif()
  set(filter)
  if(arg_FILTER)
    set(filter TEST_FILTER ${arg_FILTER})
  endif()
  # Listing the tests runs the new executable during the build; a busy machine needs
  # more than the default five seconds for it.
  if(arg_TEST_PREFIX)
    list(APPEND filter TEST_PREFIX ${arg_TEST_PREFIX})
  endif()
  gtest_discover_tests(${target} ${filter} DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()

#   tamreen_add_postgresql_tests(<target> [PREFIX <prefix>] [FILTER <gtest filter>]
#                                [PROPERTIES <test properties...>])
#
# Registers the tests of <target> (made by tamreen_add_test) again, to run on the
# throwaway PostgreSQL cluster of tests/pg (fixture "postgresql", started before them
# and stopped after them, also under ctest -R), each test on databases of its own.
# A test program that finds no cluster ends with 77 (skipped), or fails when
# TAMREEN_TEST_REQUIRE_PG is set. Nothing is registered in a build without libpq.
function(tamreen_add_postgresql_tests target)
  if(NOT TAMREEN_WITH_POSTGRESQL)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;FILTER" "PROPERTIES")
  set(options)
  if(arg_PREFIX)
    list(APPEND options TEST_PREFIX ${arg_PREFIX})
  endif()
  if(arg_FILTER)
    list(APPEND options TEST_FILTER ${arg_FILTER})
  endif()
  gtest_discover_tests(${target} ${options} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS postgresql
    ENVIRONMENT TAMREEN_TEST_PG_CLUSTER=${TAMREEN_PG_CLUSTER} FIXTURES_REQUIRED postgresql SKIP_RETURN_CODE 77
    ${arg_PROPERTIES})
endfunction()

#   tamreen_add_skill_tests(<half>)
#
# One executable per *_test.cpp of the calling folder, so each skill's tests build on
# their own: <half>_<file>. *_panel_test.cpp drive the widgets of
# tamreen_skills_<half>_panels; the others test the models of tamreen_skills_<half>.
function(tamreen_add_skill_tests half)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    if(name MATCHES "_panel_test$")
      tamreen_add_test(${half}_${name} SOURCES ${source} LIBS tamreen_skills_${half}_panels WIDGETS)
    else()
      tamreen_add_test(${half}_${name} SOURCES ${source} LIBS tamreen_skills_${half})
    endif()
  endforeach()
endfunction()
