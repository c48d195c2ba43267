find_package(GTest REQUIRED)

# korva_add_gtest(<name> SOURCES <files...> LIBS <targets...> [GUI])
# One test binary, one CTest test. Each binary writes a JUnit report that
# `korva test` adds up into the closing "N passed, N failed" line.
function(korva_add_gtest name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} korva_testsupport GTest::gtest GTest::gmock)
  add_test(NAME ${name}
           COMMAND ${name} --gtest_output=xml:${CMAKE_BINARY_DIR}/test-reports/${name}.xml)
  set(env "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()
