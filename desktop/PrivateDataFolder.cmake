# Run at install time, before the samples are installed, with TD_INSTALL_DATADIR set to the data
# folder under the prefix (share). When the prefix's share/tikodaub is the
# installing user's own data folder (a per-user install into ~/.local), that folder is where the
# program keeps the child's pictures: made here as the program makes it, readable by the user
# alone (0700), instead of by every user as installed folders are. An existing folder keeps its
# mode, as the program leaves it. Staged installs (DESTDIR, packaging) are never a user's folder.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
if("$ENV{XDG_DATA_HOME}" MATCHES "^/")
  set(data_home "$ENV{XDG_DATA_HOME}")
elseif("$ENV{HOME}" MATCHES "^/")
  set(data_home "$ENV{HOME}/.local/share")
else()
  return()
endif()
file(REAL_PATH "${data_home}/tikodaub" user_folder)
file(REAL_PATH "${CMAKE_INSTALL_PREFIX}/${TD_INSTALL_DATADIR}/tikodaub" installed_folder)
if(user_folder STREQUAL installed_folder AND NOT EXISTS "${user_folder}")
  file(MAKE_DIRECTORY "${user_folder}")
  file(CHMOD "${user_folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  message(STATUS "Made the user's own picture folder: ${user_folder}")
endif()
