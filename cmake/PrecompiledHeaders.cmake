# The toolkit's headers are parsed once for the whole build instead of once
# per batch of sources: the libraries and programs read them from one
# precompiled header, the tests from one of their own (with GoogleTest's and
# the engine's, built with the tests' flags). GCC uses a precompiled header
# only where the flags it was made with match, and reads the headers
# themselves otherwise, so a target it does not fit is slower, never wrong.
#
# With a precompiled header GCC 12 no longer counts libstdc++ as a system
# header for -Warray-bounds, and reports its false alarm on some chains of
# `std::string(literal) + ...`; such a chain is written as appends.
option(KELVORANT_PCH "Precompile the toolkit's headers" ON)

set(KELVORANT_PCH_HEADERS <wx/wx.h> <gtk/gtk.h>
  <string> <string_view> <vector> <map> <set> <memory> <optional> <functional>
  <filesystem> <fstream> <chrono> <algorithm>)

# kelvorant_precompiled_headers(NAME HEADERS ... LIBRARIES ...): a target that
# holds a precompiled header of HEADERS, built with the include folders of
# LIBRARIES.
function(kelvorant_precompiled_headers name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBRARIES" ${ARGN})
  if(KELVORANT_PCH)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(${name} PRIVATE ${P_LIBRARIES})
    target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  endif()
endfunction()

# kelvorant_use_precompiled_headers(NAME TARGET ...): the targets read NAME's
# precompiled header.
function(kelvorant_use_precompiled_headers name)
  if(KELVORANT_PCH)
    foreach(target ${ARGN})
      target_precompile_headers(${target} REUSE_FROM ${name})
    endforeach()
  endif()
endfunction()
