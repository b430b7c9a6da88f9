# cmake -DSOURCE=<assets> -DGENERATED=<generated assets> -DTARGET=<installation folder>
#       -P lay_out_folder.cmake
foreach(dir config imgs Bookmarks)
  file(MAKE_DIRECTORY "${TARGET}/${dir}")
endforeach()

# Copies the files under root named by the globs that the folder lacks; a file
# already there is the user's and stays.
function(copy_missing root)
  file(GLOB_RECURSE files RELATIVE "${root}" ${ARGN})
  foreach(f ${files})
    if(NOT EXISTS "${TARGET}/${f}")
      get_filename_component(dest_dir "${TARGET}/${f}" DIRECTORY)
      file(COPY "${root}/${f}" DESTINATION "${dest_dir}")
    endif()
  endforeach()
endfunction()
# The first config files and the help text come from the sources, the
# home-page bookmark from the build.
copy_missing("${SOURCE}" "${SOURCE}/config/*" "${SOURCE}/Readme!.txt")
copy_missing("${GENERATED}" "${GENERATED}/Bookmarks/*")

# The skin is drawn at build time; a rebuilt skin replaces the installed one.
file(GLOB skin "${GENERATED}/imgs/*.bmp")
file(COPY ${skin} DESTINATION "${TARGET}/imgs")
if(NOT EXISTS "${TARGET}/config/intallpath.cfg")
  file(WRITE "${TARGET}/config/intallpath.cfg" "${TARGET}")
endif()
