# The platform layer's sources: the library below and the fuzz targets'
# instrumented copy build from this one list.
set(KPLATFORM_SOURCES
  accessibility.cpp
  ansi.cpp
  application.cpp
  bytefile.cpp
  dialogs.cpp
  dropdown.cpp
  errors.cpp
  fileops.cpp
  filelists.cpp
  folderlock.cpp
  form.cpp
  gauge.cpp
  graphics.cpp
  keys.cpp
  menus.cpp
  shell.cpp
  startfolder.cpp
  tabfocus.cpp
  userfolders.cpp
  winpath.cpp
)
