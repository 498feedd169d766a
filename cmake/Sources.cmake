# Adds a library made of every source file below the current folder, except a program's main.cpp.
function(add_folder_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Adds a program made of the current folder's main.cpp and the given libraries.
function(add_program name)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} CLI11::CLI11)
  add_dependencies(programs ${name})
endfunction()
