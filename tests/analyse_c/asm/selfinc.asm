include selfinc.asm
x PROC
x ENDP
