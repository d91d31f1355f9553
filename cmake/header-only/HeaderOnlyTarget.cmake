# Defines the imported target named by _skidway_target as headers only from <prefix>/include
# (this file sits in <prefix>/lib/cmake, each package file in a folder below it), with the
# compile definitions in _skidway_definitions. See README.md beside this file.
get_filename_component(_skidway_prefix "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
if(NOT TARGET ${_skidway_target})
    add_library(${_skidway_target} INTERFACE IMPORTED)
    set_target_properties(${_skidway_target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${_skidway_prefix}/include"
        INTERFACE_COMPILE_DEFINITIONS "${_skidway_definitions}")
endif()
unset(_skidway_prefix)
unset(_skidway_target)
unset(_skidway_definitions)
