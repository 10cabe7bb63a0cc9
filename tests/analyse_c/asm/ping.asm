include pong.inc
ping PROC
ping ENDP
