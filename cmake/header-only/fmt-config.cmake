# fmt as headers only (see README.md beside this file).
get_filename_component(_skidway_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET fmt::fmt)
    add_library(fmt::fmt INTERFACE IMPORTED)
    set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_skidway_prefix}/include"
                          INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY=1")
endif()
unset(_skidway_prefix)
