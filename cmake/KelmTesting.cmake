# kelm_add_test(NAME name SOURCES ... LIBS ... [QT] [ENVIRONMENT VAR=value ...] [FIXTURES name ...])
# One GoogleTest executable per area; each test case is registered with CTest so a
# failure names the case. QT tests run on the offscreen platform. FIXTURES names CTest
# fixtures (a server, say) that every case of the program needs.
include(GoogleTest)

function(kelm_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS;ENVIRONMENT;FIXTURES" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        set(main kelm_test_main_qt)
    else()
        set(main kelm_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} kelm_test_support ${main} GTest::gtest GTest::gmock)
    # Test programs find libvexal.so in the run folder beside their own.
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        INSTALL_RPATH "$ORIGIN/../run")
    # gtest_discover_tests splits a list-valued property into words (CMake before 3.29),
    # which loses every variable after the first and the fixtures: the properties are set
    # by a file CTest reads after the discovered tests, on their list.
    set(environment "QT_QPA_PLATFORM=offscreen;KELM_SOURCE_DIR=${CMAKE_SOURCE_DIR};KELM_RUN_DIR=${KELM_RUN_DIR}")
    list(APPEND environment ${T_ENVIRONMENT})
    set(fixtures)
    if(T_FIXTURES)
        set(fixtures "FIXTURES_REQUIRED \"${T_FIXTURES}\"")
    endif()
    gtest_discover_tests(${T_NAME}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        TEST_LIST ${T_NAME}_TESTS
        DISCOVERY_TIMEOUT 60)
    set(properties "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
    file(WRITE "${properties}"
        "if(${T_NAME}_TESTS)\n"
        "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\" ${fixtures})\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()
