# kt_bibliotheque(<top folder> DEPENDANCES <targets...> [EXCLURE <sources...>])
# Builds every source under the top folder into one static library named after it; link it as
# kt::<top folder> (the folder debug/ bears a keyword of target_link_libraries). EXCLURE names
# sources (from the root) left to an executable: a program's entry point.
function(kt_bibliotheque dossier)
    cmake_parse_arguments(ARG "" "" "DEPENDANCES;EXCLURE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${dossier}/*.cpp")
    foreach(exclu IN LISTS ARG_EXCLURE)
        list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${exclu}")
    endforeach()
    add_library(${dossier} STATIC ${sources})
    # Linked through this name: a folder may bear one of target_link_libraries' keywords
    # ("debug").
    add_library(kt::${dossier} ALIAS ${dossier})
    target_include_directories(${dossier} PUBLIC "${CMAKE_SOURCE_DIR}")
    if(ARG_DEPENDANCES)
        target_link_libraries(${dossier} PUBLIC ${ARG_DEPENDANCES})
    endif()
    kt_entetes_precompilees(${dossier} Standard.h)
    set_property(GLOBAL APPEND PROPERTY KT_DOSSIERS_PRODUIT ${dossier})
endfunction()

# kt_entetes_precompilees(<target> <header of cmake/precompiles>)
# With KT_ENTETES_PRECOMPILEES, the standard headers (and the tests' own) are parsed once
# instead of once per unit: most of a unit's compile time otherwise. One carrier target per
# header and kind of target compiles it, every other target reuses it (a hundred megabytes
# each with the sanitizers): the carrier has only the definitions and options that all its
# users have, since the compiler drops a header built with a definition or an option the unit
# lacks, and it is of the target's kind (libraries -fPIC, executables -fPIE).
function(kt_entetes_precompilees cible entete)
    if(NOT KT_ENTETES_PRECOMPILEES)
        return()
    endif()
    get_target_property(genre ${cible} TYPE)
    string(MAKE_C_IDENTIFIER "kt_pch_${entete}_${genre}" porteur)
    string(TOLOWER "${porteur}" porteur)
    if(NOT TARGET ${porteur})
        set(source "${CMAKE_SOURCE_DIR}/cmake/precompiles/Porteur.cpp")
        if(genre STREQUAL "EXECUTABLE")
            add_executable(${porteur} "${source}")
        else()
            add_library(${porteur} OBJECT "${source}")
        endif()
        # The options and definitions every user has (Qt's -fPIC, GoogleTest's threads).
        target_link_libraries(${porteur} PRIVATE Qt6::Core)
        if(entete STREQUAL "Essais.h")
            target_link_libraries(${porteur} PRIVATE GTest::gtest)
        endif()
        target_precompile_headers(${porteur} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/precompiles/${entete}")
    endif()
    target_precompile_headers(${cible} REUSE_FROM ${porteur})
endfunction()

# kt_entetes_autonomes()
# Compiles every header of the folders given to kt_bibliotheque first and alone, each in a
# one-line translation unit generated in the build tree, into one object library of the
# default build: a header that misses an include breaks the build. Never with the precompiled
# headers, which would hide the missing include. Off (KT_ENTETES_AUTONOMES) in the builds of
# the test command but the first: the same headers, the same check.
function(kt_entetes_autonomes)
    if(NOT KT_ENTETES_AUTONOMES)
        return()
    endif()
    get_property(dossiers GLOBAL PROPERTY KT_DOSSIERS_PRODUIT)
    set(genere "${CMAKE_BINARY_DIR}/entetes_autonomes")
    set(sources "")
    foreach(dossier IN LISTS dossiers)
        file(GLOB_RECURSE entetes CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
             "${CMAKE_SOURCE_DIR}/${dossier}/*.h")
        foreach(entete IN LISTS entetes)
            set(source "${genere}/${entete}.cpp")
            # Rewritten only when it changes, so that a configure rebuilds nothing.
            file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${entete}\"\n" @ONLY)
            list(APPEND sources "${source}")
        endforeach()
    endforeach()
    # A removed header leaves no translation unit behind.
    file(GLOB_RECURSE anciens "${genere}/*.cpp")
    if(anciens AND sources)
        list(REMOVE_ITEM anciens ${sources})
    endif()
    if(anciens)
        file(REMOVE ${anciens})
    endif()
    add_library(kt_entetes_autonomes OBJECT ${sources})
    list(TRANSFORM dossiers PREPEND "kt::")
    target_link_libraries(kt_entetes_autonomes PRIVATE ${dossiers})
endfunction()

# kt_tests(<top folder> DEPENDANCES <targets...>)
# One GoogleTest executable per top folder; each test runs in its own process, so every
# test gets a fresh machine root from the support library's main.
function(kt_tests dossier)
    cmake_parse_arguments(ARG "" "" "DEPENDANCES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/tests/${dossier}/*.cpp")
    # A floor whose tests are still to come has no executable yet.
    if(NOT sources)
        return()
    endif()
    set(cible tests_${dossier})
    add_executable(${cible} ${sources})
    target_link_libraries(${cible} PRIVATE kt_test_support kt::${dossier} ${ARG_DEPENDANCES})
    kt_section_version(${cible})
    kt_entetes_precompilees(${cible} Essais.h)
    gtest_discover_tests(${cible}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# kt_section_version(<target>)
# Links into an executable the ELF note that carries the four numbers of the root
# project() line; Version.VersionDuFichier reads it back from the file (Linux has no version
# resource). The layout is the one platform/system/SectionVersion.h parses: section
# ".note.vellary.version", note name "Vellary", type 1, four 32-bit numbers.
function(kt_section_version cible)
    set(numeros "")
    foreach(partie MAJOR MINOR PATCH TWEAK)
        set(n "${Vellary_VERSION_${partie}}")
        if(n STREQUAL "")
            set(n 0)
        endif()
        if(n GREATER 65535)
            message(FATAL_ERROR "Numéro de version ${n} : 65535 au plus (mot de 16 bits).")
        endif()
        list(APPEND numeros "${n}")
    endforeach()
    list(JOIN numeros ", " KT_NUMEROS_VERSION)
    set(fichier "${CMAKE_BINARY_DIR}/genere/SectionVersion.cpp")
    # Written in assembly so that no sanitizer pads the note; rewritten only when it changes.
    file(CONFIGURE OUTPUT "${fichier}" @ONLY CONTENT [=[
// Generated by kt_section_version from the project() version: do not edit.
asm(".pushsection .note.vellary.version,\"a\",@note\n"
    ".balign 4\n"
    ".long 8\n"
    ".long 16\n"
    ".long 1\n"
    ".asciz \"Vellary\"\n"
    ".globl kt_numeros_version_construite\n"
    "kt_numeros_version_construite:\n"
    ".long @KT_NUMEROS_VERSION@\n"
    ".popsection\n");
]=])
    target_sources(${cible} PRIVATE "${fichier}")
endfunction()
