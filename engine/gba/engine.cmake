# Cross build of the handheld engine for the ARM7TDMI with arm-none-eabi-gcc: Thumb code, ARM
# start code, no C library, no heap, no exceptions. Included where the engine image is assembled;
# every compile and the link are custom commands, so a plain build makes the engine with the rest.

find_program(LEAFWORK_ARM_CXX arm-none-eabi-g++ REQUIRED)
find_program(LEAFWORK_ARM_CC arm-none-eabi-gcc REQUIRED)
find_program(LEAFWORK_ARM_OBJCOPY arm-none-eabi-objcopy REQUIRED)
find_program(LEAFWORK_ARM_NM arm-none-eabi-nm REQUIRED)

set(LEAFWORK_ENGINE_DIR ${CMAKE_SOURCE_DIR}/engine)

set(LEAFWORK_ENGINE_SOURCES
    ${LEAFWORK_ENGINE_DIR}/gba/crt0.S
    ${LEAFWORK_ENGINE_DIR}/gba/main.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/bookinit.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/display.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/pagecopy.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/sprite.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/sound.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/dma.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/globals.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/memory.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/assets.cpp
    ${LEAFWORK_ENGINE_DIR}/gba/pictures.S
    ${LEAFWORK_ENGINE_DIR}/common/textdraw.cpp
    ${LEAFWORK_ENGINE_DIR}/logic/bookindex.cpp
    ${LEAFWORK_ENGINE_DIR}/logic/music.cpp
    ${LEAFWORK_ENGINE_DIR}/logic/pagechange.cpp
    ${LEAFWORK_ENGINE_DIR}/logic/pagelayout.cpp
    ${LEAFWORK_ENGINE_DIR}/logic/pagepreparation.cpp
    ${LEAFWORK_ENGINE_DIR}/logic/pointer.cpp
)
# Hot code that pays for its room in internal work RAM: ARM state, 32-bit bus, no wait states.
# Their objects are named *.iwram.o, which the linker script places in IWRAM.
set(LEAFWORK_ENGINE_IWRAM_SOURCES
    ${LEAFWORK_ENGINE_DIR}/common/textdraw.cpp
)
set(LEAFWORK_ENGINE_LINKER_SCRIPT ${LEAFWORK_ENGINE_DIR}/gba/engine.ld)

# The linker script's sizes come from the layout header, so that each is written down once:
# the engine image's size and the screen's (a built-in picture is one screen of pixels).
set(layout_header ${LEAFWORK_ENGINE_DIR}/common/booklayout.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layout_header})
file(READ ${layout_header} layout_text)
set(LEAFWORK_ENGINE_LINK_SYMBOLS)
foreach(pair "EngineImageSize=__engine_image_size" "ScreenWidth=__screen_width"
             "ScreenHeight=__screen_height")
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 constant)
    list(GET parts 1 symbol)
    if(NOT layout_text MATCHES "constexpr [a-z0-9_]+ ${constant} = ([0-9]+);")
        message(FATAL_ERROR "${layout_header} gives no number for ${constant}")
    endif()
    list(APPEND LEAFWORK_ENGINE_LINK_SYMBOLS -Wl,--defsym=${symbol}=${CMAKE_MATCH_1})
endforeach()

set(LEAFWORK_ENGINE_FLAGS
    -mcpu=arm7tdmi -mthumb -mthumb-interwork
    -O2 -g
    -ffreestanding -nostdlib
    -ffunction-sections -fdata-sections
    -fno-tree-loop-distribute-patterns
    -Wall -Wextra -Wstack-usage=256 -Werror=stack-usage=256
    -I${CMAKE_SOURCE_DIR}
)
set(LEAFWORK_ENGINE_CXX_FLAGS
    -std=c++20
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit
    -fno-asynchronous-unwind-tables -fno-unwind-tables
)

# leafwork_cross_compile(<objects var> <object dir> [INCLUDE <dir>] [DEPENDS <files>...])
# compiles LEAFWORK_ENGINE_SOURCES; INCLUDE is searched by .incbin, DEPENDS are extra inputs of
# the assembler files (the data they include).
function(leafwork_cross_compile out_var object_dir)
    cmake_parse_arguments(ARG "" "INCLUDE" "DEPENDS" ${ARGN})
    set(objects)
    foreach(source ${LEAFWORK_ENGINE_SOURCES})
        file(RELATIVE_PATH rel ${LEAFWORK_ENGINE_DIR} ${source})
        string(REGEX REPLACE "[/.]" "_" stem ${rel})
        set(object ${object_dir}/${stem}.o)
        set(state_flags)
        if(source IN_LIST LEAFWORK_ENGINE_IWRAM_SOURCES)
            set(object ${object_dir}/${stem}.iwram.o)
            set(state_flags -marm)
        endif()
        get_filename_component(ext ${source} LAST_EXT)
        if(ext STREQUAL ".S")
            set(compiler ${LEAFWORK_ARM_CC})
            set(flags ${LEAFWORK_ENGINE_FLAGS} -Wa,-I,${ARG_INCLUDE})
            set(extra ${ARG_DEPENDS})
        else()
            set(compiler ${LEAFWORK_ARM_CXX})
            set(flags ${LEAFWORK_ENGINE_FLAGS} ${LEAFWORK_ENGINE_CXX_FLAGS} ${state_flags})
            set(extra)
        endif()
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
            COMMAND ${compiler} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source} ${extra}
            DEPFILE ${object}.d
            COMMENT "Engine (ARM): ${rel}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    set(${out_var} ${objects} PARENT_SCOPE)
endfunction()
