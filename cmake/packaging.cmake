# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of the installed tree: `cpack -G DEB` in the build
# directory gives cyclarin_<version>_<arch>.deb. The libraries it needs are
# read from the binary; Qt's own translations serve its standard dialogs.
set(CYCLARIN_PACKAGER "The Cyclarin developers <packager@cyclarin.invalid>"
    CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME cyclarin)
set(CPACK_PACKAGE_VENDOR "The Cyclarin developers")
set(CPACK_PACKAGE_CONTACT "${CYCLARIN_PACKAGER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biorhythm charts for up to nine persons")
set(CPACK_PACKAGE_DESCRIPTION
    "Cyclarin draws the four biorhythm cycles (physical, emotional, intellectual
and intuitional) of up to nine persons over 7 to 90 days, explains the
current day in words, keeps a register of persons, compares two persons
and prints the chart. Its user interface speaks English, German, Dutch,
Spanish and Catalan.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Debian's programs live in /usr; configured for it, the manual page names
# the package's own places too.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(STATUS "For packages configure with -DCMAKE_INSTALL_PREFIX=/usr")
endif()
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
