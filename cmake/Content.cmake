# Copies the authored content (templates, sprite sheets, manager settings as JSON; pictures as SVG) into the packaged resources,
# keeping its folders: content/Managers/X.json becomes ${TARVEL_RESOURCES_DIR}/Managers/X.json.
set(content_dir ${PROJECT_SOURCE_DIR}/content)
file(GLOB_RECURSE content_json RELATIVE ${content_dir} CONFIGURE_DEPENDS ${content_dir}/*.json ${content_dir}/*.svg)
set(content_outputs)
foreach(rel ${content_json})
  set(out ${TARVEL_RESOURCES_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${content_dir}/${rel} ${out}
    DEPENDS ${content_dir}/${rel}
    VERBATIM)
  list(APPEND content_outputs ${out})
endforeach()
add_custom_target(content ALL DEPENDS ${content_outputs})
