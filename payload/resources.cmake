# MAIN and ZIMO as the tool's program resources ":/MAIN" and ":/ZIMO" (platform/resources.h).
# The core library is static, so Qt puts the resources in an object library that every executable
# linking the core library links too: no Q_INIT_RESOURCE is needed.
foreach(name MAIN ZIMO)
    set_source_files_properties(${LEAFWORK_PAYLOAD_DIR}/${name} PROPERTIES
        GENERATED TRUE QT_RESOURCE_ALIAS ${name})
endforeach()
qt_add_resources(leafwork_core leafwork_payload
    PREFIX "/"
    FILES ${LEAFWORK_PAYLOAD_DIR}/MAIN ${LEAFWORK_PAYLOAD_DIR}/ZIMO
    OUTPUT_TARGETS payload_resource_targets)
add_dependencies(leafwork_core main zimo)
foreach(target ${payload_resource_targets})
    add_dependencies(${target} main zimo)
endforeach()
