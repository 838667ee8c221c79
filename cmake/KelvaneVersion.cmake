# The program's one version: the file version of its version data (app/Kelvane.version), the one
# its About window shows. Read here, before project(), so the project's version, the Debian package
# and the User-Agent the RDAP client sends (KELVANE_VERSION in the generated ProgramVersion.h)
# all take it from that file. The version data's product version and its "FileVersion" string
# must say the same, or configuring stops. (Its "ProductVersion" string is text of its own.)
get_filename_component(kelvane_version_data ${CMAKE_CURRENT_LIST_DIR}/../app/Kelvane.version ABSOLUTE)
file(STRINGS ${kelvane_version_data} kelvane_version_lines)
set(kelvane_version_section "")
foreach(line IN LISTS kelvane_version_lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[([a-z]+)\\]$")
    set(kelvane_version_section ${CMAKE_MATCH_1})
  elseif(line MATCHES "^(FileVersion|ProductVersion)[ \t]*=[ \t]*(.*)$")
    set(kelvane_version_${kelvane_version_section}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()

set(KELVANE_VERSION "${kelvane_version_fixed_FileVersion}")
if(NOT KELVANE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "${kelvane_version_data}: no FileVersion of four decimal numbers in [fixed]")
endif()
foreach(other fixed_ProductVersion strings_FileVersion)
  if(NOT "${kelvane_version_${other}}" STREQUAL KELVANE_VERSION)
    string(REPLACE "_" "] " where "[${other}")
    message(FATAL_ERROR "${kelvane_version_data}: ${where} is \"${kelvane_version_${other}}\", "
                        "the file version ${KELVANE_VERSION}: give the program one version")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelvane_version_data})
