# MAIN, the engine image: the cross-built engine with its built-in pictures, finished by a host
# tool that fills the cartridge header and pads the image to its fixed size.
# Outputs ${LEAFWORK_PAYLOAD_DIR}/MAIN and engine_symbols.h (addresses for tests and benchmarks).

include(${CMAKE_SOURCE_DIR}/engine/gba/engine.cmake)

set(engine_dir ${CMAKE_CURRENT_BINARY_DIR}/engine)
set(main_image ${LEAFWORK_PAYLOAD_DIR}/MAIN)
set(engine_symbols ${LEAFWORK_PAYLOAD_DIR}/engine_symbols.h)

# Host tools. The picture tool takes the picture conversion straight from its source: it runs
# while the core library is still waiting for MAIN, so it cannot link that library.
add_executable(leafwork_builtin_picture builtinpicture.cpp ${CMAKE_SOURCE_DIR}/rom/picture.cpp)
target_include_directories(leafwork_builtin_picture PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(leafwork_builtin_picture PRIVATE Qt6::Gui)
set_target_properties(leafwork_builtin_picture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

add_executable(leafwork_make_main makemain.cpp cartridgeheader.cpp)
target_include_directories(leafwork_make_main PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(leafwork_make_main PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# Draws the picture sources; run by hand (leafwork_draw_pictures payload/pictures).
add_executable(leafwork_draw_pictures EXCLUDE_FROM_ALL pictures/drawpictures.cpp)
target_link_libraries(leafwork_draw_pictures PRIVATE Qt6::Gui)

# Built-in picture 1 (title) and 2 (notice), converted with the tool's own picture code.
set(builtin_blocks)
foreach(pair "title.png=builtin1.pic" "notice.png=builtin2.pic")
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 png)
    list(GET parts 1 block)
    add_custom_command(OUTPUT ${engine_dir}/${block}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${engine_dir}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:leafwork_builtin_picture> ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${png}
                ${engine_dir}/${block}
        DEPENDS leafwork_builtin_picture ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${png}
        COMMENT "Built-in picture ${png}"
        VERBATIM)
    list(APPEND builtin_blocks ${engine_dir}/${block})
endforeach()

leafwork_cross_compile(engine_objects ${engine_dir}/obj INCLUDE ${engine_dir} DEPENDS ${builtin_blocks})

add_custom_command(OUTPUT ${engine_dir}/engine.elf ${engine_dir}/engine.map
    COMMAND ${LEAFWORK_ARM_CXX} ${LEAFWORK_ENGINE_FLAGS} -T ${LEAFWORK_ENGINE_LINKER_SCRIPT}
            ${LEAFWORK_ENGINE_LINK_SYMBOLS} -nostartfiles -Wl,--gc-sections -Wl,-Map=${engine_dir}/engine.map
            ${engine_objects} -lgcc -o ${engine_dir}/engine.elf
    DEPENDS ${engine_objects} ${LEAFWORK_ENGINE_LINKER_SCRIPT}
    COMMENT "Linking the engine"
    VERBATIM)

add_custom_command(OUTPUT ${main_image}
    COMMAND ${LEAFWORK_ARM_OBJCOPY} -O binary ${engine_dir}/engine.elf ${engine_dir}/engine.bin
    COMMAND $<TARGET_FILE:leafwork_make_main> ${engine_dir}/engine.bin ${main_image}
    DEPENDS ${engine_dir}/engine.elf leafwork_make_main
    COMMENT "Engine image MAIN"
    VERBATIM)

add_custom_command(OUTPUT ${engine_symbols}
    COMMAND ${CMAKE_COMMAND} -DNM=${LEAFWORK_ARM_NM} -DELF=${engine_dir}/engine.elf
            -DOUT=${engine_symbols} -P ${CMAKE_SOURCE_DIR}/engine/gba/symbols.cmake
    DEPENDS ${engine_dir}/engine.elf ${CMAKE_SOURCE_DIR}/engine/gba/symbols.cmake
    COMMENT "Engine symbol addresses"
    VERBATIM)

add_custom_target(main ALL DEPENDS ${main_image} ${engine_symbols})
