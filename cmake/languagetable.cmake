# SPDX-License-Identifier: GPL-3.0-or-later
# The language modules' file names, in the order of the language table's rows, taken from
# the rows themselves (core/languagetable.h), so that a language is added in one place.
# The build includes this file and gets CYCLARIN_LANGUAGE_MODULES; a script runs
#   cmake -P cmake/languagetable.cmake
# to have the names printed, one a line.
set(language_table ${CMAKE_CURRENT_LIST_DIR}/../core/languagetable.h)
# A row: {"display name", "FILE.DLL", ...
file(STRINGS ${language_table} language_rows REGEX "^ *[{]\"[^\"]*\", \"[A-Z0-9_]+[.]DLL\",")
set(CYCLARIN_LANGUAGE_MODULES)
foreach(language_row IN LISTS language_rows)
    string(REGEX MATCH "\"([A-Z0-9_]+[.]DLL)\"" language_file "${language_row}")
    list(APPEND CYCLARIN_LANGUAGE_MODULES ${CMAKE_MATCH_1})
endforeach()
if(NOT CYCLARIN_LANGUAGE_MODULES)
    message(FATAL_ERROR "no language module found in the rows of ${language_table}")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(module IN LISTS CYCLARIN_LANGUAGE_MODULES)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${module})
    endforeach()
else()
    # A changed table configures the build anew.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${language_table})
endif()
