# Precompiled standard headers. Most of a host source's compile time is spent
# parsing the standard library; one precompiled header of the common ones,
# built once (yq_std_pch) and reused by every library and object library,
# halves the libraries' build (yqdb: 37 s -> 20 s on two cores). YQ_PCH=OFF turns
# it off (the fuzz preset does: clang's precompiled headers carry
# timestamps that defeat the compiler cache).
option(YQ_PCH "Use precompiled headers" ON)

set(YQ_STD_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <mutex> <optional> <shared_mutex>
  <string> <string_view> <unordered_map> <variant> <vector>)

# The owner is an object library: it defines no <target>_EXPORTS macro, which
# GCC would then demand of every user, and it is position-independent as the
# libraries are.
if(YQ_PCH)
  add_library(yq_std_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/YqStdPch.cpp)
  target_precompile_headers(yq_std_pch PRIVATE ${YQ_STD_PCH_HEADERS})
endif()

# yq_precompile_std(<target>): the standard precompiled header for a library
# or object library.
function(yq_precompile_std target)
  if(YQ_PCH)
    target_precompile_headers(${target} REUSE_FROM yq_std_pch)
  endif()
endfunction()
