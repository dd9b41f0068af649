# Compiler cache: every compile goes through ccache when it is installed.
#
# The settings travel with each compile (not in the user's ccache.conf) so that
# any clone of this repository, in any folder, shares one cache:
#   base_dir    paths under the source root are hashed relative to it;
#   hash_dir    off, so the build folder's absolute path is not part of the key
#               (debug info then names the folder of the clone that filled the
#               cache; stack traces still name the right files);
#   sloppiness  only what precompiled headers need;
#   max_size    holds the objects of all presets (release, asan, tsan, fuzz:
#               about 0.3 GB together) several times over.
# YQ_CCACHE=OFF at configure time turns the cache off.
option(YQ_CCACHE "Compile through ccache when it is installed" ON)
find_program(YQ_CCACHE_PROGRAM ccache)
if(YQ_CCACHE AND YQ_CCACHE_PROGRAM)
  set(_yq_launcher
    /usr/bin/env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros
    CCACHE_MAXSIZE=2G
    ${YQ_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_yq_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_yq_launcher})
endif()
