@ The two built-in pictures, converted from payload/pictures/ when the image is built.

    .section .builtin_pictures, "a"
    .balign 4
    .global BuiltinPicture1
BuiltinPicture1:
    .incbin "builtin1.pic"
    .global BuiltinPicture2
BuiltinPicture2:
    .incbin "builtin2.pic"
