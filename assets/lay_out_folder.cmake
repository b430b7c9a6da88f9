# cmake -DSOURCE=<assets> -DGENERATED=<generated assets> -DTARGET=<installation folder>
#       -P lay_out_folder.cmake
foreach(dir config imgs Bookmarks)
  file(MAKE_DIRECTORY "${TARGET}/${dir}")
endforeach()
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/config/*" "${SOURCE}/imgs/*"
     "${SOURCE}/Bookmarks/*")
list(APPEND files "Readme!.txt")
foreach(f ${files})
  if(NOT EXISTS "${TARGET}/${f}")
    get_filename_component(dest_dir "${TARGET}/${f}" DIRECTORY)
    file(COPY "${SOURCE}/${f}" DESTINATION "${dest_dir}")
  endif()
endforeach()
# The skin is drawn at build time; a rebuilt skin replaces the installed one.
file(GLOB skin "${GENERATED}/imgs/*.bmp")
file(COPY ${skin} DESTINATION "${TARGET}/imgs")
if(NOT EXISTS "${TARGET}/config/intallpath.cfg")
  file(WRITE "${TARGET}/config/intallpath.cfg" "${TARGET}")
endif()
