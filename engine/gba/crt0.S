@ Cartridge header and start code.
@ The header's first word branches to the start code right behind it; the rest of the header
@ (logo bitmap, title, maker code, checks) is filled in when the image is finished.

    .syntax unified
    .cpu arm7tdmi

    .section .header, "ax"
    .arm
    .global _header
_header:
    b       _start
    .space  188

    .section .start, "ax"
    .arm
    .global _start
_start:
    @ System mode, interrupts masked; the stack sits at the top of internal work RAM.
    mov     r0, #0xDF
    msr     cpsr_c, r0
    ldr     sp, =0x03007F00
    @ Main routine in Thumb state; should it return, start over.
    ldr     r0, =main
    mov     lr, pc
    bx      r0
    b       _start
    .pool
