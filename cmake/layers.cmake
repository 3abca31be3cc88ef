# SPDX-License-Identifier: GPL-3.0-or-later
# A library sees the headers of its own folder and of the libraries it
# links, and no others: its include root in the build tree holds one link,
# named after its folder, to that folder. An include that runs up a layer
# (or across to a sibling the library does not link) then finds no file.
# Includes with ".." would walk around it; a test forbids them.
function(cyclarin_include_root target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
