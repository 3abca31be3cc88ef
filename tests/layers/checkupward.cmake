# SPDX-License-Identifier: GPL-3.0-or-later
# Builds each target of FAILING (target=header) and expects it to fail
# because the header, which is in the SOURCE tree, is not found, then builds ALLOWED and expects it to
# compile.
set(faults)
foreach(pair ${FAILING})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 target)
    list(GET pair 1 header)
    if(NOT EXISTS ${SOURCE}/${header})
        list(APPEND faults "${header} is not in the tree; name a header that is")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${target}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX MATCH "${header}['\"]?:? ([Nn]o such file|file not found)" missing "${output}")
    if(result EQUAL 0)
        list(APPEND faults "${target}: ${header} was found")
    elseif(NOT missing)
        list(APPEND faults "${target}: failed, but not for want of ${header}:\n${output}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${ALLOWED}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    list(APPEND faults "${ALLOWED}: what it may include was not found:\n${output}")
endif()
if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "${faults}")
endif()
