# The fuzz targets: one program for each tests/fuzz/*Fuzz.cpp, run by CTest under the label "fuzz" for a fixed time
# from a fixed seed. Everything else of the tree is built only as far as they need it.
set(TORVANE_FUZZ_SECONDS 60 CACHE STRING "How long each fuzz target runs")

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
foreach(source IN LISTS fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz-${name} ${source})
    target_include_directories(fuzz-${name} PRIVATE src tests)
    target_link_libraries(fuzz-${name} PRIVATE services game transport engine base dependencies)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${PROJECT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME fuzz.${name}
             COMMAND fuzz-${name} -max_total_time=${TORVANE_FUZZ_SECONDS} -seed=1 -rss_limit_mb=4096
                     -max_len=4096 -print_final_stats=1 ${corpus})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()
