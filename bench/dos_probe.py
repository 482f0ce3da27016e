#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes the reference probe for bench/idle_cpu.sh: a DOS .COM program with the
# shape of a tick-paced game loop and nothing of any game. It sets mode 13h, fills
# a 32 KB pattern, then, forever, waits for the BIOS tick count at 0040:006C to
# change (a busy wait, as DOS programs of the time waited) and copies a 77-row band
# (320 x 77 bytes) from the pattern, one byte further on each tick, to the top of
# video memory: the whole band changes 18.2 times a second, as the sky does in play.
#   bench/dos_probe.py OUT.COM
import sys

CODE = bytes.fromhex(
    "b81300"      # 0100 mov ax,0013h        320 x 200, 256 colours
    "cd10"        # 0103 int 10h
    "0e07"        # 0105 push cs / pop es
    "bf0010"      # 0107 mov di,1000h        the pattern at cs:1000h
    "b90080"      # 010a mov cx,8000h
    "89f8"        # 010d mov ax,di           fill: byte = low ^ high of its offset
    "30e0"        # 010f xor al,ah
    "aa"          # 0111 stosb
    "e2f9"        # 0112 loop 010d
    "b800a0"      # 0114 mov ax,0a000h       video memory
    "8ec0"        # 0117 mov es,ax
    "1e"          # 0119 push ds             tick: the BIOS data area
    "b84000"      # 011a mov ax,0040h
    "8ed8"        # 011d mov ds,ax
    "8b1e6c00"    # 011f mov bx,[006ch]
    "3b1e6c00"    # 0123 cmp bx,[006ch]      wait for the count to move
    "74fa"        # 0127 je 0123
    "8b1e6c00"    # 0129 mov bx,[006ch]
    "1f"          # 012d pop ds
    "89de"        # 012e mov si,bx           the band starts (count & 255) further on
    "81e6ff00"    # 0130 and si,00ffh
    "81c60010"    # 0134 add si,1000h
    "31ff"        # 0138 xor di,di
    "b92030"      # 013a mov cx,3020h        77 rows x 160 words
    "fc"          # 013d cld
    "f3a5"        # 013e rep movsw
    "ebd7"        # 0140 jmp 0119
)

if len(sys.argv) != 2:
    sys.exit("usage: dos_probe.py OUT.COM")
with open(sys.argv[1], "wb") as out:
    out.write(CODE)
