# Writes the index of the build's data files (engine/DataIndex.h reads it): the covered folders, then
# every file in them relative to the data folder, sorted. Run at every build; the file is rewritten only
# when its content changes, so nothing rebuilds for nothing.
#   cmake -DDATA_DIR=<data folder> -DOUT=<index file> -P DataIndex.cmake
set(FOLDERS art fonts sounds tables)
set(lines "# data files of the build, one a line, relative to the data folder (written at build time)\n")
# The folder the list describes, so a run pointed at another data folder (a test's) does not read this
# list as its own. A package's copy leaves the line out: there the list describes the assets.
string(APPEND lines "# data: ${DATA_DIR}\n")
string(APPEND lines "# folders:")
foreach(folder IN LISTS FOLDERS)
  string(APPEND lines " ${folder}")
endforeach()
string(APPEND lines "\n")
set(files)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE found RELATIVE "${DATA_DIR}" "${DATA_DIR}/${folder}/*")
  list(APPEND files ${found})
endforeach()
list(SORT files)
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  # Notes for people and hidden files are not data (DataIndex::Indexed says the same).
  if(name STREQUAL "README.md" OR name MATCHES "^\\.")
    continue()
  endif()
  string(APPEND lines "${f}\n")
endforeach()
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL lines)
  file(WRITE "${OUT}" "${lines}")
endif()
