# Writes a C++ header with the addresses of the engine symbols that tests and benchmarks use
# (variables in internal work RAM, routines to time), read from the linked engine.
#   cmake -DNM=<nm> -DELF=<engine.elf> -DOUT=<header> -P symbols.cmake
# Fails when a symbol is missing, so a renamed routine cannot leave a stale address behind.

set(wanted
    "lw::Engine=Engine"
    "lw::Index=Index"
    "lw::BookInit=BookInit"
    "lw::ShowLogo=ShowLogo"
    "lw::ShowPage=ShowPage"
    "lw::DrawText=DrawText"
    "lw::BlitView=BlitView"
    "lw::UpdatePointer=UpdatePointer"
    "lw::FrameStep=FrameStep"
    "lw::MusicStep=MusicStep"
    "lw::PointerPaletteData=PointerPalette"
    "lw::PointerImages=PointerImages"
    "BuiltinPicture1=BuiltinPicture1"
    "BuiltinPicture2=BuiltinPicture2"
    "__rom_end=RomEnd"
    "__iwram_start=IwramStart"
    "__iwram_end=IwramEnd"
    "__iwram_load=IwramLoad"
    "__bss_end=BssEnd"
)

execute_process(COMMAND ${NM} -C --defined-only ${ELF}
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot list the symbols of ${ELF}")
endif()
string(REPLACE "\n" ";" lines "${listing}")

set(body "")
foreach(pair ${wanted})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 symbol)
    list(GET parts 1 name)
    set(address "")
    foreach(line ${lines})
        # "<address> <type> <name>[(<arguments>)]"
        if(line MATCHES "^([0-9a-fA-F]+) [A-Za-z] ([^(]+)(\\(.*\\))?$")
            if(CMAKE_MATCH_2 STREQUAL symbol)
                set(address ${CMAKE_MATCH_1})
                break()
            endif()
        endif()
    endforeach()
    if(address STREQUAL "")
        message(FATAL_ERROR "engine symbol ${symbol} not found in ${ELF}")
    endif()
    # Thumb routines carry bit 0 in their symbol value; the header gives the first instruction.
    math(EXPR value "0x${address} & 0xFFFFFFFE" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND body "constexpr uint32_t ${name} = ${value}u;\n")
endforeach()

set(text "#pragma once\n// Generated from the engine's symbol table at build time; do not edit.\n\n#include <cstdint>\n\nnamespace lw::engine_symbols {\n\n${body}\n} // namespace lw::engine_symbols\n")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
else()
    set(old "")
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUT} "${text}")
endif()
