# How a test executable is made, once for every folder of tests/.
#
#   tamreen_add_test(<target> SOURCES <files...> [LIBS <targets...>] [WIDGETS]
#                    [TEST_PREFIX <prefix>] [TEST_FILTER <gtest filter>]
#                    [PROPERTIES <test properties...>])
#
# Builds <target> from GoogleTest files and registers each of its tests with ctest
# (those the filter lets through, their names after the prefix).
# WIDGETS: the tests drive widgets; they get the shared main() (one QApplication, right
# to left, Arabic look) and run on the offscreen platform. Otherwise gtest_main.
function(tamreen_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "TEST_PREFIX;TEST_FILTER" "SOURCES;LIBS;PROPERTIES")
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
  # Listing the tests runs the new executable during the build; a busy machine needs
  # more than the default five seconds for it.
  set(discovery DISCOVERY_TIMEOUT 120)
  if(arg_TEST_PREFIX)
    list(APPEND discovery TEST_PREFIX ${arg_TEST_PREFIX})
  endif()
  if(arg_TEST_FILTER)
    list(APPEND discovery TEST_FILTER ${arg_TEST_FILTER})
  endif()
  gtest_discover_tests(${target} ${discovery} PROPERTIES ${properties})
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
