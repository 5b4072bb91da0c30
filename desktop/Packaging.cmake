# The Debian packages, made by CPack from the install rules in desktop/CMakeLists.txt after the
# program, its icon, manual page and changelog are built (scripts/install.sh --deb does both):
#   cmake --build <build> --target tikodaub td_icons td_docs && (cd <build> && cpack -G DEB)
# Two packages, as Debian splits such programs: tikodaub (the program, for one architecture) and
# tikodaub-data (the sample pictures, the same for all), which tikodaub depends on.
# Installing and packaging need only those targets, not every test and benchmark that "all"
# would build first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(TD_PACKAGE_CONTACT "The Tiko Daub developers <tikodaub@tikodaub.org>" CACHE STRING
    "Maintainer of the Debian packages, as \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikodaub)
set(CPACK_PACKAGE_VENDOR "The Tiko Daub developers")
set(CPACK_PACKAGE_CONTACT "${TD_PACKAGE_CONTACT}")
# Each package's description below starts with its one-line summary; a summary set for the whole
# would be put before each of them.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE tikodaub)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tikodaub.org/)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Control files readable by all, as dpkg-deb makes them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# tikodaub depends on tikodaub-data of the same version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_PROGRAM_DEPENDS data)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tikodaub)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "painting program for young children
Tiko Daub is a painting program for young children. One window fills the
screen, with big picture buttons and no menus, dialogs or settings, so there
is nothing a child can break.
.
It offers pens, a spray, an eraser, a flood fill, lines, rectangles and
ellipses in eight widths, rainbow colours, an eight-fold mirror pen, smooth
curves, clip art to stamp and pictures to colour in. Five picture slots keep
drawings, and the drawing in progress comes back at the next start.
Shift+Esc is the only way out.")
# Library dependencies are read from the executable; the fonts the windows are drawn with are not.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-comic-neue, fonts-dejavu-core")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-quicksand")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME tikodaub-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION "painting program for young children - sample pictures
Tiko Daub is a painting program for young children with big picture buttons
and no menus.
.
This package holds the sample clip art and the outline pictures to colour in
that each user's picture folder starts with.")
include(CPack)
