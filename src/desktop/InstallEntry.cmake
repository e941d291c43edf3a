# Writes the desktop entry, at install time, for the folder the programs are
# installed into: the entry starts the program there, in that folder.
get_filename_component(PROGRAM_FOLDER "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(exec "${PROGRAM_FOLDER}/LumbrookSearch")
# Inside the quotes of Exec, \ " ` and $ take a backslash ...
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
# ... each backslash is doubled again as in any string of the entry, and a
# percent sign is doubled as the field codes ask.
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(DESKTOP_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" DESKTOP_PATH "${PROGRAM_FOLDER}")
set(entry "$ENV{DESTDIR}${PROGRAM_FOLDER}/share/applications/lumbrook-search.desktop")
configure_file("${LUMBROOK_DESKTOP_IN}" "${entry}" @ONLY)
message(STATUS "Installing: ${entry}")
