# kt_bibliotheque(<top folder> DEPENDANCES <targets...>)
# Builds every source under the top folder into one static library named after it.
function(kt_bibliotheque dossier)
    cmake_parse_arguments(ARG "" "" "DEPENDANCES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${dossier}/*.cpp")
    add_library(${dossier} STATIC ${sources})
    target_include_directories(${dossier} PUBLIC "${CMAKE_SOURCE_DIR}")
    if(ARG_DEPENDANCES)
        target_link_libraries(${dossier} PUBLIC ${ARG_DEPENDANCES})
    endif()
endfunction()

# kt_tests(<top folder> DEPENDANCES <targets...>)
# One GoogleTest executable per top folder; each test runs in its own process, so every
# test gets a fresh machine root from the support library's main.
function(kt_tests dossier)
    cmake_parse_arguments(ARG "" "" "DEPENDANCES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/tests/${dossier}/*.cpp")
    set(cible tests_${dossier})
    add_executable(${cible} ${sources})
    target_link_libraries(${cible} PRIVATE kt_test_support ${dossier} ${ARG_DEPENDANCES})
    gtest_discover_tests(${cible}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
