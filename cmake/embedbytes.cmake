# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a file's bytes as a C++ array, so that the program holds them
# without a resource system to read them through:
#   cmake -DINPUT=file -DOUTPUT=file.inc -DNAME=identifier -P embedbytes.cmake
# gives "static const unsigned char NAME[] = {...};".
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions know no counted repeats).
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "static const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
