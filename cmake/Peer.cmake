# The native peer module: a shared library beside the programs, which load it at run time.
set_target_properties(peer PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)
add_library(peer-module MODULE)
set_target_properties(peer-module PROPERTIES OUTPUT_NAME RakNet)
target_link_libraries(peer-module PRIVATE peer dependencies)
target_compile_definitions(transport PRIVATE TORVANE_PEER_MODULE="$<TARGET_FILE_NAME:peer-module>")
add_dependencies(transport peer-module)
# The programs load the module by name rather than link it, so building one of them builds the module too.
foreach(program torvane torvane-services torvane-bench torvane-preview torvane-tests)
    if(TARGET ${program})
        add_dependencies(${program} peer-module)
    endif()
endforeach()
