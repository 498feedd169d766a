# cmake -DBEAST=beast.svg -DGRADE=AA -DOUT=head.svg -P Head.cmake
# Crops a beast to the square that its data-head="X Y SIZE" names and frames it in its grade's colour.
set(frame_A "#7DBB6A")
set(frame_AA "#4A9BE0")
set(frame_S "#9B5FD9")
set(frame_SS "#F09A2E")
set(frame_SSS "#E0403F")
set(FRAME ${frame_${GRADE}})

file(READ ${BEAST} drawing)
if(NOT drawing MATCHES "data-head=\"(-?[0-9]+) (-?[0-9]+) ([0-9]+)\"")
  message(FATAL_ERROR "${BEAST} has no data-head=\"X Y SIZE\"")
endif()
set(CROP "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_3}")
string(REGEX REPLACE "<\\?xml[^>]*>|</?svg[^>]*>" "" SHAPES "${drawing}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/../assets/head.svg.in ${OUT} @ONLY)
