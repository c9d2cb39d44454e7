find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Packages REQUIRED IMPORTED_TARGET
    fmt spdlog nlohmann_json openssl cpp-httplib bullet sdl2 glesv2 egl openal freetype2 imgui stb libenet)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_library(TINYGLTF_LIBRARY tinygltf REQUIRED)

# Every program is offered every library; the linker keeps those that it uses.
add_library(dependencies INTERFACE)
target_include_directories(dependencies SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(dependencies INTERFACE PkgConfig::Packages Threads::Threads ${CMAKE_DL_LIBS}
    ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${DETOUR_CROWD_LIBRARY} ${TINYGLTF_LIBRARY})
