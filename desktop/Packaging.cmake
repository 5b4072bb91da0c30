# The Debian package, made by CPack from the install rules in desktop/CMakeLists.txt, after the
# program is built (scripts/install.sh --deb does both):
#   cmake --build <build> --target tikodaub && (cd <build> && cpack -G DEB)
# Installing and packaging need the program and its icon only (building the program renders the
# icon), not every test and benchmark that "all" would build first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikodaub)
set(CPACK_PACKAGE_VENDOR "The Tiko Daub developers")
set(CPACK_PACKAGE_CONTACT "The Tiko Daub developers <tikodaub@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "painting program for young children")
set(CPACK_PACKAGE_DESCRIPTION "One full-screen window with big picture buttons and no menus, dialogs or settings:\
 pens, spray, fill, shapes, rainbow colours, clip art to stamp and pictures to colour in.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies are read from the executable; the fonts the windows are drawn with are not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-quicksand")
include(CPack)
