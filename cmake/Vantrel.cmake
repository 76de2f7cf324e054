# One library per code folder. Sources are globbed so that a new file needs no edit here;
# CONFIGURE_DEPENDS makes ninja notice files that were added or removed.
# A folder with no sources yet becomes an INTERFACE library, so that dependants still link.
function(vantrel_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
        list(APPEND sources ${found})
    endforeach()
    set(target vantrel_${name})
    list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$|\\.qrc$")
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(cpp)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One GoogleTest executable per tested folder: tests/<folder>/*.cpp. QT gives it a main()
# that owns a QApplication (offscreen under ctest), for tests of windows and pictures.
function(vantrel_test_folder folder)
    cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" tname "test_${folder}")
    add_executable(${tname} ${sources})
    target_link_libraries(${tname} PRIVATE ${ARG_DEPS} vantrel_testsupport GTest::gtest GTest::gmock)
    if(ARG_QT)
        target_link_libraries(${tname} PRIVATE vantrel_qtestmain)
    else()
        target_link_libraries(${tname} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${tname} PRIVATE
        VANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VANTREL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/fixtures"
        VANTREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
        SKIP_REGULAR_EXPRESSION "  SKIPPED ")  # a GTEST_SKIP shows in ctest as skipped
endfunction()
