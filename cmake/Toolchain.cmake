set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_compile_options(-Wall -Wextra -Werror -Werror=unused-result -Wno-missing-field-initializers -ffp-contract=off)
if(TORVANE_FUZZ)
    # The fuzz build's compiler warns of things that the main one does not; there they stay warnings.
    add_compile_options(-Wno-error)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The first misfires on batched coroutines, the others on g++ 12's own library once it is inlined.
    add_compile_options(-Wno-subobject-linkage -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds
                        -Wno-stringop-overflow -Wno-stringop-overread -fpch-preprocess)
endif()

if(TORVANE_SANITIZERS)
    add_compile_options(-fsanitize=${TORVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TORVANE_SANITIZERS})
endif()

# Programs find the content from their own folder, so that no object file holds the checkout's path.
file(RELATIVE_PATH source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
add_compile_definitions(GLM_FORCE_CTOR_INIT TORVANE_SOURCE_DIR="${source_from_build}"
                        TORVANE_VERSION="${PROJECT_VERSION}")

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let all checkouts on a machine share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND CMAKE_CROSSCOMPILING)
    # A cross compiler looks for ld.mold under its own prefix; mold's own folder has it as the plain linker.
    find_path(MOLD_AS_LD ld PATHS /usr/libexec/mold NO_DEFAULT_PATH)
    if(MOLD_AS_LD)
        add_link_options(-B${MOLD_AS_LD})
    endif()
elseif(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)
