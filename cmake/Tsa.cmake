# tsa_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per subsystem; every test runs offscreen, so the
# window tests need no display.
function(tsa_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_testing GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tsa_ship_data(<file>): copies a data file from the source tree next to the
# executables, where the program looks for it.
function(tsa_ship_data file)
  get_filename_component(fname ${file} NAME)
  configure_file(${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${fname} COPYONLY)
endfunction()
