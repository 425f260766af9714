# tsa_add_tests(<name> SOURCES <files...> LIBS <targets...> [SERIAL <filter>])
# One GoogleTest executable per subsystem; every test runs offscreen, so the
# window tests need no display.  The tests SERIAL names (a GoogleTest filter)
# run alone.
function(tsa_add_tests name)
  cmake_parse_arguments(ARG "" "SERIAL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_testing GTest::gtest GTest::gtest_main)
  if(ARG_SERIAL)
    # Tests that need the machine's processors free (threads that must get
    # one at once) run while no other test does.
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "-${ARG_SERIAL}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "${ARG_SERIAL}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# tsa_ship_data(<file>): copies a data file from the source tree next to the
# executables, where the program looks for it.
function(tsa_ship_data file)
  get_filename_component(fname ${file} NAME)
  configure_file(${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${fname} COPYONLY)
endfunction()
