cmake_minimum_required(VERSION 3.20)
# The layers: includes go down, and every source file is in its room's
# library. Run as
#   cmake -DSOURCE_DIR=<checkout> -P tools/layers/check_layers.cmake
# by every build and by CTest. Every "folder/file.h" include of a file under
# src/ is looked up in the table below; one that goes up or sideways is named
# with the rule it breaks, and the run fails.
#
# The rooms, top to bottom. A room may include its own folder and the rooms
# its row names; nothing else. The features are ordered among themselves,
# lowest last, so that one feature builds on another without a circle.

# clang-format off
set(ROOMS
  # room        | the rule it keeps                               | the rooms it may include
  "main         | the program sits on the commands                | app editor music_editor letter_fonts draw files corrections colour screens core headless terminal render replay music formats pc system"
  "app          | the commands sit on the editor and the replays  | editor music_editor letter_fonts draw files corrections colour screens core headless terminal render replay music formats pc system"
  "editor       | the key dispatcher is the top of the editor     | music_editor letter_fonts draw files corrections colour screens core music formats pc system"
  "music_editor | a feature includes only lower features and core | screens core music formats pc system"
  "letter_fonts | a feature includes only lower features and core | draw files corrections colour screens core music formats pc system"
  "draw         | a feature includes only lower features and core | files corrections colour screens core music formats pc system"
  "files        | a feature includes only lower features and core | corrections colour screens core music formats pc system"
  "corrections  | a feature includes only lower features and core | colour screens core music formats pc system"
  "colour       | a feature includes only lower features and core | screens core music formats pc system"
  "screens      | a feature includes only lower features and core | core music formats pc system"
  "core         | core includes no feature                        | music formats pc system"
  "headless     | a front end includes only the PC and the system | pc system"
  "terminal     | a front end includes only the PC and the system | pc system"
  "render       | pictures sit on the replays                     | replay music formats pc system"
  "replay       | replays include no editor                       | music formats pc system"
  "music        | the music player includes no editor             | pc system"
  "formats      | formats are readers of bytes                    | pc system"
  "pc           | the emulated PC includes only the system        | system"
  "system       | the system includes nothing of the program      | "
)
# clang-format on
cmake_policy(SET CMP0007 NEW)

# The one way up: core's Editor holds each feature's state record (a
# feature's FEATURE_state.h), which includes nothing but its own folder and
# the rooms below core.
set(STATE_RECORD_RULE "only a feature's state record (*_state.h) may be held by core")
set(STATE_HOLDS_RULE "a feature's state record includes nothing above core but its own feature")

foreach(row IN LISTS ROOMS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 room)
  list(GET fields 1 rule)
  list(GET fields 2 below)
  string(STRIP "${room}" room)
  string(STRIP "${rule}" rule)
  string(STRIP "${below}" below)
  string(REGEX REPLACE " +" ";" below "${below}")
  set(RULE_${room} "${rule}")
  set(BELOW_${room} "${below}")
  list(APPEND KNOWN_ROOMS ${room})
endforeach()
set(FEATURES music_editor letter_fonts draw files corrections colour screens)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cc)
list(SORT files)
set(broken 0)
foreach(file IN LISTS files)
  if(file MATCHES "/")
    string(REGEX REPLACE "/.*" "" room "${file}")
  else()
    set(room main)
  endif()
  if(NOT room IN_LIST KNOWN_ROOMS)
    message("src/${file}: the folder ${room}/ has no row in the rooms of tools/layers/check_layers.cmake")
    math(EXPR broken "${broken} + 1")
    continue()
  endif()
  # Each room's library lists its sources: a source file it does not list
  # would build nowhere.
  if(file MATCHES "\\.cc$" AND NOT room STREQUAL "main")
    string(LENGTH "${room}/" room_length)
    string(SUBSTRING "${file}" ${room_length} -1 listed)
    file(READ ${SOURCE_DIR}/src/${room}/CMakeLists.txt room_list)
    string(REGEX REPLACE "([.+])" "\\\\\\1" listed_pattern "${listed}")
    if(NOT room_list MATCHES "[ \t\n(]${listed_pattern}[ \t\n)]")
      message("src/${file}: in no library: list it in src/${room}/CMakeLists.txt\n")
      math(EXPR broken "${broken} + 1")
    endif()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX REPLACE "/.*" "" target "${included}")
    if(room IN_LIST FEATURES AND file MATCHES "_state\\.h$" AND NOT target STREQUAL room
       AND NOT target IN_LIST BELOW_core AND NOT target STREQUAL "core")
      message("src/${file}: #include \"${included}\" breaks \"${STATE_HOLDS_RULE}\" (a state record may include its own folder and core music formats pc system)\n")
      math(EXPR broken "${broken} + 1")
      continue()
    endif()
    if(target STREQUAL room OR target IN_LIST BELOW_${room})
      continue()
    endif()
    if(room STREQUAL "core" AND target IN_LIST FEATURES AND included MATCHES "_state\\.h$")
      continue()
    endif()
    if(room STREQUAL "core" AND target IN_LIST FEATURES)
      set(why "${RULE_core}: ${STATE_RECORD_RULE}")
    elseif(target IN_LIST KNOWN_ROOMS)
      set(why "${RULE_${room}}")
    else()
      set(why "${target}/ is no room of the program")
    endif()
    if(BELOW_${room})
      string(REPLACE ";" " " allowed "${BELOW_${room}}")
    else()
      set(allowed "nothing")
    endif()
    message("src/${file}: #include \"${included}\" breaks \"${why}\" (${room}/ may include ${allowed})\n")
    math(EXPR broken "${broken} + 1")
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} problem(s) with the layers (rooms and rules: tools/layers/check_layers.cmake)")
endif()
