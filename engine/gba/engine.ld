/* Engine image layout: header, start code, code, pointer palette and images, built-in pictures,
   read-only tables, all inside the engine image before the glyph table. Variables live in internal
   work RAM, which the start code does not clear: there is no initialised data.
   The build defines __engine_image_size, __screen_width and __screen_height from
   engine/common/booklayout.h. */

OUTPUT_FORMAT("elf32-littlearm")
OUTPUT_ARCH(arm)
ENTRY(_start)

MEMORY
{
    ROM   (rx)  : ORIGIN = 0x08000000, LENGTH = __engine_image_size
    IWRAM (rwx) : ORIGIN = 0x03000000, LENGTH = 0x7F00 - 2048
}

SECTIONS
{
    .header 0x08000000 : { KEEP(*(.header)) } > ROM
    ASSERT(SIZEOF(.header) == 192, "the cartridge header is 192 bytes")

    .start 0x080000C0 : { KEEP(*(.start)) } > ROM

    .text : ALIGN(4)
    {
        *(EXCLUDE_FILE(*.iwram.o) .text EXCLUDE_FILE(*.iwram.o) .text.*)
        *(.glue_7 .glue_7t .vfp11_veneer .v4_bx)
        . = ALIGN(4);
    } > ROM

    /* The engine state and the book index first, at fixed addresses. */
    .enginevars 0x03000000 (NOLOAD) :
    {
        KEEP(*(.enginevars.state))
        . = ALIGN(4);
        KEEP(*(.enginevars.index))
        . = ALIGN(4);
    } > IWRAM
    ASSERT(_ZN2lw6EngineE == 0x03000000, "the engine state opens internal work RAM")

    /* Hot code that runs from internal work RAM; its bytes follow the code in ROM and are copied
       at start-up. */
    .iwram : ALIGN(4)
    {
        __iwram_start = .;
        *(.iwram .iwram.*)
        *.iwram.o(.text .text.*)
        . = ALIGN(4);
        __iwram_end = .;
    } > IWRAM AT > ROM
    __iwram_load = LOADADDR(.iwram);

    .bss (NOLOAD) : ALIGN(4)
    {
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __bss_end = .;
    } > IWRAM

    .data : { *(.data .data.*) } > IWRAM AT > ROM
    ASSERT(SIZEOF(.data) == 0, "no initialised data: nothing copies it")

    .pointer_palette : ALIGN(4) { KEEP(*(.pointer_palette)) } > ROM
    ASSERT(SIZEOF(.pointer_palette) == 512, "the pointer palette is 512 bytes")
    .pointer_images : { KEEP(*(.pointer_images)) } > ROM
    ASSERT(SIZEOF(.pointer_images) == 1024, "the pointer images are 1,024 bytes")
    .builtin_pictures : { KEEP(*(.builtin_pictures)) } > ROM
    ASSERT(SIZEOF(.builtin_pictures) == 2 * (8 + 2 * __screen_width * __screen_height),
           "two built-in pictures")

    .rodata : ALIGN(4)
    {
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __rom_end = .;
    } > ROM

    .init_array : { *(.init_array*) *(.ctors*) } > ROM
    ASSERT(SIZEOF(.init_array) == 0, "no static constructors: nothing runs them")

    /DISCARD/ : { *(.ARM.exidx* .ARM.extab* .comment .note*) }
}
