# Build helpers shared by every folder: libraries, tests and benchmarks.

set(BRX_WARNINGS -Wall -Wextra -Wsuggest-override)

if(BRX_SANITIZE)
    # GCC leaves float-cast-overflow out of "undefined"; without its no-recover flag it only reports.
    set(BRX_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined,float-cast-overflow)
    add_compile_options(${BRX_SANITIZER_FLAGS})
    add_link_options(${BRX_SANITIZER_FLAGS})
endif()

# The fuzz targets' build: every library carries libFuzzer's coverage and both sanitizers; a
# target program of fuzz/ links the fuzzer's own main.
if(BRX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "BRX_FUZZ needs clang (CXX=clang++)")
    endif()
    set(BRX_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(-fsanitize=fuzzer-no-link ${BRX_FUZZ_FLAGS})
    add_link_options(${BRX_FUZZ_FLAGS})
endif()

# Each sanitized program carries the sanitizers' data for the whole workstation: linked at a fixed
# address it needs no run-time relocation of it, and with its line tables compressed it takes
# a third less disk, which a clean build's hundred programs otherwise fill.
if(BRX_SANITIZE OR BRX_FUZZ)
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
    add_link_options(LINKER:--compress-debug-sections=zlib)
endif()

# brx_add_library(NAME SOURCES ... [DEPENDS ...])
# A library with no .cpp source yet is an interface library of headers.
function(brx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    set(cpp ${ARG_SOURCES})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(cpp)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_compile_options(${name} PRIVATE ${BRX_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    else()
        add_library(${name} INTERFACE ${ARG_SOURCES})
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    endif()
endfunction()

# brx_add_forms(SOURCES ...)
# A forms/ folder's sources, built into brx_gui by app/ (which comes after every folder).
function(brx_add_forms)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    foreach(source ${ARG_SOURCES})
        set_property(GLOBAL APPEND PROPERTY BRX_GUI_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
    endforeach()
endfunction()

# brx_add_test(NAME [GUI [SCREEN file]] [GL [SYSTEM_SUPPRESSIONS]] [DISPLAY] SOURCES ... [DEPENDS ...])
# GUI runs the program with the offscreen Qt platform and a QApplication of our own made
# before the tests, SCREEN with the platform's screens given in that configuration file; GL
# runs it under a virtual X display when none is set. SYSTEM_SUPPRESSIONS (a program that makes
# its own QApplication on the display) keeps the address checks off the reports inside system
# libraries listed in cmake/asan.supp.
function(brx_add_test name)
    cmake_parse_arguments(ARG "GUI;GL;SYSTEM_SUPPRESSIONS;DISPLAY" "SCREEN" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/tests/support/ShmKeys.cpp"
        "${PROJECT_SOURCE_DIR}/tests/support/TestHome.cpp")
    brx_test_path_table(${name})
    target_compile_options(${name} PRIVATE ${BRX_WARNINGS})
    add_dependencies(${name} brx_stage brx_cinside layerdraw_stub)
    # No test reads an installed folder: the installation is the staged one. The platform of
    # the GUI tests is set apart, so that each property holds one value (the discovered tests'
    # properties pass through a generated script that would split a list).
    set(properties ENVIRONMENT "BRINDLEX_DIR=${BRX_STAGED_INSTALL}")
    if(ARG_GUI)
        set(platform offscreen)
        if(ARG_SCREEN)
            string(APPEND platform ":configfile=${ARG_SCREEN}")
        endif()
        list(APPEND properties ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:${platform}")
        target_link_libraries(${name} PRIVATE brx_gui_test_main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    set(asan_options "")
    if(ARG_SYSTEM_SUPPRESSIONS)
        string(APPEND asan_options ":suppressions=${PROJECT_SOURCE_DIR}/cmake/asan.supp")
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
    if(ARG_GL)
        set_target_properties(${name} PROPERTIES
            CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/cmake/with-display.sh")
        # The leak check at exit stops every thread of the display's libraries and now and then
        # crashes doing so under load; the offscreen tests check the same code for leaks.
        string(APPEND asan_options ":detect_leaks=0")
    endif()
    if(asan_options)
        list(APPEND properties ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append:${asan_options}")
    endif()
    # Tests that start their own X server and drive a program on it by its keys: one such run at a
    # time, as the program's file chooser under load now and then takes no typed path, more often
    # beside other such runs.
    if(ARG_DISPLAY)
        list(APPEND properties RESOURCE_LOCK xvfb)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties} TIMEOUT 300)
    # The whole program in one process, in declared order and shuffled (GoogleTest prints the
    # seed), so that state one test leaks into another shows.
    add_test(NAME ${name}.whole COMMAND ${name})
    add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle)
    # A fresh build has no timings for ctest to order by: the whole programs, the longest runs,
    # start first, the larger ones (by their sources) before the smaller, so none is left to run
    # alone at the end.
    list(LENGTH ARG_SOURCES sources)
    math(EXPR cost "1000 + 10 * ${sources}")
    set_tests_properties(${name}.whole ${name}.shuffled PROPERTIES ${properties} TIMEOUT 900 COST ${cost})
endfunction()

# brx_add_test_plugin(NAME SOURCES ... DEST folder [ABI n] [OUTPUT file] [STAGED])
# An example plug-in built against the SDK into a test installation's folder, as NAME.so (or the
# file name OUTPUT); ABI builds it for another ABI number; STAGED builds it against the staged
# installation's SDK headers alone, not the source tree. The drawing functions and classes it
# calls come from the program that loads it.
function(brx_add_test_plugin name)
    cmake_parse_arguments(ARG "STAGED" "DEST;ABI;OUTPUT" "SOURCES" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    if(ARG_STAGED)
        target_include_directories(${name} PRIVATE "${BRX_SDK_INCLUDE}")
        add_dependencies(${name} brx_sdk_stage)
    else()
        target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    endif()
    target_compile_options(${name} PRIVATE ${BRX_WARNINGS})
    if(ARG_ABI)
        target_compile_definitions(${name} PRIVATE BRX_PLUGIN_BUILT_ABI=${ARG_ABI})
    endif()
    if(NOT ARG_OUTPUT)
        set(ARG_OUTPUT ${name}.so)
    endif()
    get_filename_component(base "${ARG_OUTPUT}" NAME_WE)
    set_target_properties(${name} PROPERTIES
        PREFIX "" OUTPUT_NAME "${base}" SUFFIX ".so"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY "${ARG_DEST}")
endfunction()

# brx_link_layerdraw_files(TARGET FOLDER)
# After the target's build: the default file name of each map-drawing slot the layer-draw
# library serves, in the folder, a link to the target's file.
function(brx_link_layerdraw_files target folder)
    foreach(slot raster webmap arcinfo openflt navchart wireframe svgmap grid elev coast rnav mesh wind
            road scenario fplan orbit overlay plan gfx runtime entity)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE_NAME:${target}> "${folder}/def_${slot}.so")
    endforeach()
endfunction()

# brx_test_path_table(TARGET)
# The paths the test program reads lie in one generated source (tests/support/TestPaths.h), not on
# every source's command line: the other objects do not depend on where the tree lies, and the
# compiler cache serves them to every clone. The fixtures and the staged installation are given.
function(brx_test_path_table target)
    set(table "${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp")
    file(GENERATE OUTPUT "${table}" CONTENT "// Generated by the build.\n#include \"TestPaths.h\"\n\n\
const TestPathEntry testPathEntries[] = {\n    \
$<JOIN:$<GENEX_EVAL:$<TARGET_PROPERTY:${target},BRX_TEST_PATHS>>,$<COMMA>\n    >$<COMMA>\n    {nullptr$<COMMA> nullptr}\n};\n")
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/TestPaths.cpp" "${table}")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
    brx_test_paths(${target} FIXTURES "${PROJECT_SOURCE_DIR}/tests/fixtures" STAGED_INSTALL "${BRX_STAGED_INSTALL}"
        STUB_PLUGINS "${PROJECT_BINARY_DIR}/tests/plugins/stub/Plugins")
endfunction()

# brx_test_paths(TARGET NAME VALUE [NAME VALUE]...)
# Paths the test program reads as testPath("NAME"); a value may hold generator expressions.
function(brx_test_paths target)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs key value)
        set_property(TARGET ${target} APPEND PROPERTY BRX_TEST_PATHS "{\"${key}\", \"${value}\"}")
    endwhile()
endfunction()

# brx_add_bench(NAME SOURCES ... [DEPENDS ...])
function(brx_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${BRX_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
