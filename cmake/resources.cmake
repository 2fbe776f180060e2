# Builds data files into a target as resources that platform::FindResource finds by type name and id.
# Call once with every resource as a triple: TYPE ID FILE (FILE relative to the source folder).
function(tvc_embed_resources target)
  set(entries ${ARGN})
  list(LENGTH entries count)
  math(EXPR last "${count} - 1")
  set(declarations "")
  set(rows "")
  set(gen_dir ${CMAKE_BINARY_DIR}/generated/resources)
  foreach(i RANGE 0 ${last} 3)
    math(EXPR id_index "${i} + 1")
    math(EXPR file_index "${i} + 2")
    list(GET entries ${i} type)
    list(GET entries ${id_index} id)
    list(GET entries ${file_index} file)
    set(symbol resource_${type}_${id})
    set(output ${gen_dir}/${symbol}.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/${file} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
      DEPENDS ${CMAKE_SOURCE_DIR}/${file} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
      COMMENT "Embedding ${file}"
      VERBATIM)
    target_sources(${target} PRIVATE ${output})
    string(APPEND declarations "extern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}_size;\n")
    string(APPEND rows "    {\"${type}\", ${id}, ${symbol}, ${symbol}_size},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${gen_dir}/resource_table.cpp CONTENT
"// Generated: the table of the resources built into the program.
#include \"platform/resources.h\"

#include <cstddef>

${declarations}
namespace platform {

namespace {

struct Entry {
  std::string_view type;
  int id;
  const unsigned char* bytes;
  std::size_t size;
};

const Entry kResources[] = {
${rows}};

}  // namespace

std::string_view FindResource(std::string_view type, int id) {
  for (const Entry& entry : kResources) {
    if (entry.type == type && entry.id == id) {
      return {reinterpret_cast<const char*>(entry.bytes), entry.size};
    }
  }
  return {};
}

}  // namespace platform
")
  target_sources(${target} PRIVATE ${gen_dir}/resource_table.cpp)
endfunction()
