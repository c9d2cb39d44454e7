# The native peer module: a shared library beside the programs, which load it at run time.
if(TARGET peer)
    set_target_properties(peer PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)
    add_library(peer-module MODULE)
    target_link_libraries(peer-module PRIVATE peer dependencies)
endif()
