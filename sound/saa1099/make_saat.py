#!/usr/bin/env python3
"""Writes SAAT.bin beside this script: the SAA1099 tone frequencies with 13 fraction bits.

Entry o * 256 + N (octave o 0 to 7, tone number N 0 to 255) is 8192 * 15625 * 2**o / (511 - N), rounded to the
nearest integer (halves to even), stored as a signed 32-bit little-endian value; 2048 entries, 8192 bytes.
With --check it writes nothing and fails when the file in the tree differs from what it would write.
"""
import os
import struct
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, 'SAAT.bin')


def table():
    values = []
    for octave in range(8):
        for tone in range(256):
            values.append(round(Fraction(8192 * 15625 * 2 ** octave, 511 - tone)))
    return struct.pack('<2048i', *values)


def main():
    data = table()
    if sys.argv[1:] == ['--check']:
        with open(TABLE, 'rb') as f:
            if f.read() != data:
                sys.exit('SAAT.bin is not what make_saat.py writes')
        return
    with open(TABLE, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
