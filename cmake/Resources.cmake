# Builds bin/res/ from assets/. Each file has its own rule, so only what changed is made again, in parallel.
set(ASSETS ${PROJECT_SOURCE_DIR}/assets)
set(RES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/res)
set(built_resources)

# add_resource(NAME SOURCE COMMAND ... [DEPENDS ...]) makes res/NAME.
macro(add_resource name source)
  get_filename_component(folder ${RES}/${name} DIRECTORY)
  add_custom_command(OUTPUT ${RES}/${name} DEPENDS ${source} COMMENT "Making res/${name}" VERBATIM
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder} ${ARGN})
  list(APPEND built_resources ${RES}/${name})
endmacro()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${ASSETS}/art ${ASSETS}/art/*.svg)
foreach(drawing ${drawings})
  string(REGEX REPLACE "\\.svg$" "" stem ${drawing})
  set(svg ${ASSETS}/art/${drawing})
  add_resource(${stem}.png ${svg} COMMAND ${RSVG_CONVERT} -o ${RES}/${stem}.png ${svg})

  if(stem MATCHES "^dragon/([A-Z]+)/")
    set(framed ${CMAKE_BINARY_DIR}/heads/${stem}.svg)
    add_resource(${stem}_head.png ${svg}
      COMMAND ${CMAKE_COMMAND} -DBEAST=${svg} -DGRADE=${CMAKE_MATCH_1} -DOUT=${framed} -P ${CMAKE_CURRENT_LIST_DIR}/Head.cmake
      COMMAND ${RSVG_CONVERT} -o ${RES}/${stem}_head.png ${framed}
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Head.cmake ${ASSETS}/head.svg.in)
  endif()
endforeach()

file(GLOB_RECURSE layouts CONFIGURE_DEPENDS RELATIVE ${ASSETS}/layouts ${ASSETS}/layouts/*.json)
foreach(layout ${layouts})
  string(REGEX REPLACE "\\.json$" ".csb" name UINode/${layout})
  add_resource(${name} ${ASSETS}/layouts/${layout}
    COMMAND ${CMAKE_COMMAND} -E copy ${ASSETS}/layouts/${layout} ${RES}/${name})
endforeach()

file(GLOB schemas CONFIGURE_DEPENDS ${ASSETS}/proto/*.proto)
foreach(schema ${schemas})
  get_filename_component(stem ${schema} NAME_WE)
  add_resource(proto/${stem}.pb ${schema}
    COMMAND protobuf::protoc --proto_path=${ASSETS}/proto --descriptor_set_out=${RES}/proto/${stem}.pb ${schema})
endforeach()

find_file(GAME_FONT LXGWWenKai-Bold.ttf PATHS /usr/share/fonts/truetype/lxgw-wenkai REQUIRED)
find_file(SYMBOL_FONT Symbola_hint.ttf PATHS /usr/share/fonts/truetype/ancient-scripts REQUIRED)
add_resource(fonts/msyh.ttf ${GAME_FONT} COMMAND ${CMAKE_COMMAND} -E create_symlink ${GAME_FONT} ${RES}/fonts/msyh.ttf)
add_resource(fonts/symbols.ttf ${SYMBOL_FONT}
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${SYMBOL_FONT} ${RES}/fonts/symbols.ttf)

add_custom_target(resources ALL DEPENDS ${built_resources})
