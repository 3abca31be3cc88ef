# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on an include under SOURCE that walks up with ".." or names an
# absolute path: either would reach headers past the layer's include root.
set(faults)
foreach(folder model platform resources core people chart panels mainwin app tests)
    file(GLOB_RECURSE files ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](/|[^\">]*\\.\\./)")
        foreach(line ${lines})
            file(RELATIVE_PATH name ${SOURCE} ${file})
            list(APPEND faults "${name}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "includes past the layer's root:\n${faults}")
endif()
