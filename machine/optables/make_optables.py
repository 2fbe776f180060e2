#!/usr/bin/env python3
"""Writes the three opcode-table texts (Z80OPCODES, Z80OPCODESJAV, Z80OPINFO) beside this script.

With --check it writes nothing and fails when a text in the tree differs from what it would write.
"""
import os
import re
import sys
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
TYPOGRAPHIC_APOSTROPHE = '\u2019'   # byte 0x92 in Windows-1252
CRLF = '\r\n'

REG = ['B', 'C', 'D', 'E', 'H', 'L', '(HL)', 'A']
PAIR_SP = ['BC', 'DE', 'HL', 'SP']
PAIR_AF = ['BC', 'DE', 'HL', 'AF']
COND = ['NZ', 'Z', 'NC', 'C', 'PO', 'PE', 'P', 'M']
COND_TEXT = {
    'nz': 'the zero flag is reset', 'z': 'the zero flag is set',
    'nc': 'the carry flag is reset', 'c': 'the carry flag is set',
    'po': 'the parity/overflow flag is reset', 'pe': 'the parity/overflow flag is set',
    'p': 'the sign flag is reset', 'm': 'the sign flag is set',
}
ALU = ['ADD A,', 'ADC A,', 'SUB ', 'SBC A,', 'AND ', 'XOR ', 'OR ', 'CP ']
ROT = ['RLC', 'RRC', 'RL', 'RR', 'SLA', 'SRA', 'SLL', 'SRL']

# Flag columns in the order C, N, P/V, H, Z, S.
FLAGS_NONE = '------'
FLAGS_ALU = '++V+++'
FLAGS_LOGIC = {'AND': '00P1++', 'XOR': '00P0++', 'OR': '00P0++'}
FLAGS_INC = '-+V+++'
FLAGS_ADD16 = '++-+--'
FLAGS_ADC16 = '++V+++'
FLAGS_ROT_A = '+0-0--'
FLAGS_SHIFT = '+0P0++'
FLAGS_BIT = '-0 1+ '
FLAGS_ALL_SPECIAL = '******'

ROT_TEXT = {
    'RLC': 'Rotates {0} left; bit 7 goes to the carry and to bit 0.',
    'RRC': 'Rotates {0} right; bit 0 goes to the carry and to bit 7.',
    'RL': 'Rotates {0} left through the carry.',
    'RR': 'Rotates {0} right through the carry.',
    'SLA': 'Shifts {0} left; bit 0 becomes 0 and bit 7 goes to the carry.',
    'SRA': 'Shifts {0} right; bit 7 keeps its value and bit 0 goes to the carry.',
    'SLL': 'Shifts {0} left; bit 0 becomes 1 and bit 7 goes to the carry.',
    'SRL': 'Shifts {0} right; bit 7 becomes 0 and bit 0 goes to the carry.',
}


@dataclass
class Instr:
    key: str          # prefix bytes and opcode byte in hexadecimal
    mnemonic: str     # Z80OPCODES text; a trailing * marks an undocumented instruction
    flags: str
    tstates: str
    description: str
    info_mnemonic: str = ''   # Z80OPINFO's lower-case spelling; derived from mnemonic when empty

    @property
    def documented(self):
        return not self.mnemonic.endswith('*')

    @property
    def length(self):
        text = self.mnemonic
        operands = 0
        if 'nn' in text:
            operands += 2
            text = text.replace('nn', '', 1)
        operands += ('(PC+e)' in text) + ('+d)' in text)
        operands += bool(re.search(r'(?<![A-Za-z])n(?![A-Za-z])', text))
        return len(self.key) // 2 + operands


def operand_letter(mnemonic):
    if 'nn' in mnemonic:
        return 'nn'
    if '(PC+e)' in mnemonic:
        return 'e'
    if '+d)' in mnemonic:
        return 'd'
    if re.search(r'(?<![A-Za-z])n(?![A-Za-z])', mnemonic):
        return 'n'
    return ''


def low(text):
    return text.lower().replace(TYPOGRAPHIC_APOSTROPHE, "'")


def undocumented(text, duplicate_of=None):
    if duplicate_of:
        return text + ' Undocumented duplicate of %s.' % duplicate_of
    return text + ' Undocumented.'


def alu_instr(key, op_index, operand, tstates, star=''):
    name = ALU[op_index].split()[0].rstrip(',')
    src = low(operand)
    text = {
        'ADD': 'Adds {0} to a.', 'ADC': 'Adds {0} and the carry to a.',
        'SUB': 'Subtracts {0} from a.', 'SBC': 'Subtracts {0} and the carry from a.',
        'AND': 'Stores in a the bitwise and of a and {0}.',
        'XOR': 'Stores in a the bitwise exclusive or of a and {0}.',
        'OR': 'Stores in a the bitwise or of a and {0}.',
        'CP': 'Compares {0} with a by a subtraction whose result is not kept.',
    }[name].format(src)
    flags = FLAGS_LOGIC.get(name, FLAGS_ALU)
    if star:
        text = undocumented(text)
    return Instr(key, ALU[op_index] + operand + star, flags, tstates, text)


def load_text(dst, src):
    return 'Loads %s into %s.' % (low(src), low(dst))


# ---------------------------------------------------------------- unprefixed

BASE_FIXED = {
    0x00: ('NOP', FLAGS_NONE, '4', 'No operation is performed.'),
    0x08: ('EX AF,AF' + TYPOGRAPHIC_APOSTROPHE, FLAGS_ALL_SPECIAL, '4',
           "Exchanges af with af'; every flag comes from the alternate f."),
    0x10: ('DJNZ (PC+e)', FLAGS_NONE, '13/8',
           'Decrements b and jumps by the signed offset e when b is not 0.'),
    0x18: ('JR (PC+e)', FLAGS_NONE, '12', 'Jumps by the signed offset e.'),
    0x02: ('LD (BC),A', FLAGS_NONE, '7', None), 0x0A: ('LD A,(BC)', FLAGS_NONE, '7', None),
    0x12: ('LD (DE),A', FLAGS_NONE, '7', None), 0x1A: ('LD A,(DE)', FLAGS_NONE, '7', None),
    0x22: ('LD (nn),HL', FLAGS_NONE, '16', None), 0x2A: ('LD HL,(nn)', FLAGS_NONE, '16', None),
    0x32: ('LD (nn),A', FLAGS_NONE, '13', None), 0x3A: ('LD A,(nn)', FLAGS_NONE, '13', None),
    0x07: ('RLCA', FLAGS_ROT_A, '4', 'Rotates a left; bit 7 goes to the carry and to bit 0.'),
    0x0F: ('RRCA', FLAGS_ROT_A, '4', 'Rotates a right; bit 0 goes to the carry and to bit 7.'),
    0x17: ('RLA', FLAGS_ROT_A, '4', 'Rotates a left through the carry.'),
    0x1F: ('RRA', FLAGS_ROT_A, '4', 'Rotates a right through the carry.'),
    0x27: ('DAA', '+-P+++', '4', 'Adjusts a to packed decimal after an addition or a subtraction.'),
    0x2F: ('CPL', '-1-1--', '4', 'Inverts every bit of a.'),
    0x37: ('SCF', '10-0--', '4', 'Sets the carry flag.'),
    0x3F: ('CCF', '+0-*--', '4', 'Inverts the carry flag; h takes the carry\'s previous value.'),
    0x76: ('HALT', FLAGS_NONE, '4', 'Stops the processor, repeating no operation, until an interrupt or a reset.'),
    0xC3: ('JP nn', FLAGS_NONE, '10', 'Jumps to nn.'),
    0xC9: ('RET', FLAGS_NONE, '10', 'Pops the return address into pc.'),
    0xCD: ('CALL nn', FLAGS_NONE, '17', 'Pushes the address of the next instruction and jumps to nn.'),
    0xD3: ('OUT (n),A', FLAGS_NONE, '11', 'Writes a to port n; a also goes out on the upper half of the address.'),
    0xD9: ('EXX', FLAGS_NONE, '4', "Exchanges bc, de and hl with bc', de' and hl'."),
    0xDB: ('IN A,(n)', FLAGS_NONE, '11', 'Reads port n into a; a goes out on the upper half of the address.'),
    0xE3: ('EX (SP),HL', FLAGS_NONE, '19', 'Exchanges the word on top of the stack with hl.'),
    0xE9: ('JP (HL)', FLAGS_NONE, '4', 'Jumps to the address in hl.'),
    0xEB: ('EX DE,HL', FLAGS_NONE, '4', 'Exchanges de and hl.'),
    0xF3: ('DI', FLAGS_NONE, '4', 'Disables the maskable interrupt.'),
    0xF9: ('LD SP,HL', FLAGS_NONE, '6', None),
    0xFB: ('EI', FLAGS_NONE, '4', 'Enables the maskable interrupt after the next instruction.'),
}


def base_instructions():
    out = []
    for op in range(256):
        if op in (0xCB, 0xDD, 0xED, 0xFD):
            continue
        key = '%02X' % op
        x, y, z = op >> 6, (op >> 3) & 7, op & 7
        p, q = y >> 1, y & 1
        if op in BASE_FIXED:
            m, flags, t, text = BASE_FIXED[op]
            if text is None:
                dst, src = m[3:].split(',')
                text = load_text(dst, src)
            out.append(Instr(key, m, flags, t, text))
        elif x == 0 and z == 0:
            c = COND[y - 4]
            out.append(Instr(key, 'JR %s,(PC+e)' % c, FLAGS_NONE, '12/7',
                             'Jumps by the signed offset e if %s.' % COND_TEXT[low(c)]))
        elif x == 0 and z == 1 and q == 0:
            out.append(Instr(key, 'LD %s,nn' % PAIR_SP[p], FLAGS_NONE, '10', load_text(PAIR_SP[p], 'nn')))
        elif x == 0 and z == 1:
            out.append(Instr(key, 'ADD HL,%s' % PAIR_SP[p], FLAGS_ADD16, '11',
                             'Adds %s to hl.' % low(PAIR_SP[p])))
        elif x == 0 and z == 3:
            word = 'INC' if q == 0 else 'DEC'
            text = ('Adds one to %s.' if q == 0 else 'Subtracts one from %s.') % low(PAIR_SP[p])
            out.append(Instr(key, '%s %s' % (word, PAIR_SP[p]), FLAGS_NONE, '6', text))
        elif x == 0 and z in (4, 5):
            word = 'INC' if z == 4 else 'DEC'
            text = ('Adds one to %s.' if z == 4 else 'Subtracts one from %s.') % low(REG[y])
            out.append(Instr(key, '%s %s' % (word, REG[y]), FLAGS_INC, '11' if y == 6 else '4', text))
        elif x == 0 and z == 6:
            out.append(Instr(key, 'LD %s,n' % REG[y], FLAGS_NONE, '10' if y == 6 else '7', load_text(REG[y], 'n')))
        elif x == 1:
            t = '7' if 6 in (y, z) else '4'
            out.append(Instr(key, 'LD %s,%s' % (REG[y], REG[z]), FLAGS_NONE, t, load_text(REG[y], REG[z])))
        elif x == 2:
            out.append(alu_instr(key, y, REG[z], '7' if z == 6 else '4'))
        elif z == 0:
            c = COND[y]
            out.append(Instr(key, 'RET ' + c, FLAGS_NONE, '11/5', 'Returns if %s.' % COND_TEXT[low(c)]))
        elif z == 1:
            rp = PAIR_AF[p]
            if rp == 'AF':
                out.append(Instr(key, 'POP AF', FLAGS_ALL_SPECIAL, '10',
                                 'Pops af from the stack; every flag comes from the popped f.'))
            else:
                out.append(Instr(key, 'POP ' + rp, FLAGS_NONE, '10', 'Pops %s from the stack.' % low(rp)))
        elif z == 2:
            c = COND[y]
            out.append(Instr(key, 'JP %s,nn' % c, FLAGS_NONE, '10', 'Jumps to nn if %s.' % COND_TEXT[low(c)]))
        elif z == 4:
            c = COND[y]
            out.append(Instr(key, 'CALL %s,nn' % c, FLAGS_NONE, '17/10',
                             'Pushes the address of the next instruction and jumps to nn if %s.'
                             % COND_TEXT[low(c)]))
        elif z == 5:
            rp = PAIR_AF[p]
            out.append(Instr(key, 'PUSH ' + rp, FLAGS_NONE, '11', 'Pushes %s onto the stack.' % low(rp)))
        elif z == 6:
            out.append(alu_instr(key, y, 'n', '7'))
        else:
            out.append(Instr(key, 'RST %XH' % (y * 8), FLAGS_NONE, '11',
                             'Pushes the address of the next instruction and jumps to %02Xh.' % (y * 8)))
    return out


# ---------------------------------------------------------------- CB

def cb_instructions():
    out = []
    for op in range(256):
        x, y, z = op >> 6, (op >> 3) & 7, op & 7
        r = REG[z]
        if x == 0:
            text = ROT_TEXT[ROT[y]].format(low(r))
            star = '*' if ROT[y] == 'SLL' else ''
            out.append(Instr('CB%02X' % op, '%s %s%s' % (ROT[y], r, star), FLAGS_SHIFT,
                             '15' if z == 6 else '8', undocumented(text) if star else text))
        elif x == 1:
            out.append(Instr('CB%02X' % op, 'BIT %d,%s' % (y, r), FLAGS_BIT, '12' if z == 6 else '8',
                             'Tests bit %d of %s; z is set when the bit is 0.' % (y, low(r))))
        else:
            word = 'RES' if x == 2 else 'SET'
            verb = 'Resets' if x == 2 else 'Sets'
            out.append(Instr('CB%02X' % op, '%s %d,%s' % (word, y, r), FLAGS_NONE, '15' if z == 6 else '8',
                             '%s bit %d of %s.' % (verb, y, low(r))))
    return out


# ---------------------------------------------------------------- ED

def ed_instructions():
    out = []
    for op in range(0x40, 0x80):
        if op in (0x77, 0x7F):
            continue
        key = 'ED%02X' % op
        y, z = (op >> 3) & 7, op & 7
        p, q = y >> 1, y & 1
        if z == 0 and y == 6:
            out.append(Instr(key, 'IN F,(C)* / IN (C)*', '-0P0++', '12', undocumented(
                'Reads the port addressed by bc and sets the flags from the value, which is not kept.')))
        elif z == 0:
            out.append(Instr(key, 'IN %s,(C)' % REG[y], '-0P0++', '12',
                             'Reads the port addressed by bc into %s.' % low(REG[y])))
        elif z == 1 and y == 6:
            out.append(Instr(key, 'OUT (C),0*', FLAGS_NONE, '12',
                             undocumented('Writes 0 to the port addressed by bc.')))
        elif z == 1:
            out.append(Instr(key, 'OUT (C),%s' % REG[y], FLAGS_NONE, '12',
                             'Writes %s to the port addressed by bc.' % low(REG[y])))
        elif z == 2:
            rp = low(PAIR_SP[p])
            if q == 0:
                out.append(Instr(key, 'SBC HL,' + PAIR_SP[p], FLAGS_ADC16, '15',
                                 'Subtracts %s and the carry from hl.' % rp))
            else:
                out.append(Instr(key, 'ADC HL,' + PAIR_SP[p], FLAGS_ADC16, '15',
                                 'Adds %s and the carry to hl.' % rp))
        elif z == 3:
            rp = PAIR_SP[p]
            if q == 0:
                m, text = 'LD (nn),%s' % rp, load_text('(nn)', rp)
            else:
                m, text = 'LD %s,(nn)' % rp, load_text(rp, '(nn)')
            if rp == 'HL':
                text = text[:-1] + ', in a longer encoding of opcode %s.' % ('22' if q == 0 else '2A')
            out.append(Instr(key, m, FLAGS_NONE, '20', text))
        elif z == 4:
            text = "Negates a: subtracts it from 0."
            out.append(Instr(key, 'NEG' if op == 0x44 else 'NEG*', FLAGS_ALU, '8',
                             text if op == 0x44 else undocumented(text, 'ED44')))
        elif z == 5:
            if op == 0x4D:
                out.append(Instr(key, 'RETI', FLAGS_NONE, '14',
                                 'Returns from an interrupt; interrupting devices see the end of their service.'))
            else:
                text = 'Returns from a non-maskable interrupt and copies IFF2 into IFF1.'
                out.append(Instr(key, 'RETN' if op == 0x45 else 'RETN*', FLAGS_NONE, '14',
                                 text if op == 0x45 else undocumented(text, 'ED45')))
        elif z == 6:
            mode = ['0', '0/1', '1', '2'][y & 3]
            documented = op in (0x46, 0x56, 0x5E)
            if mode == '0/1':
                text = undocumented('Selects interrupt mode 0; the encoding lies between the codes of modes 0 and 1.')
            else:
                text = 'Selects interrupt mode %s.' % mode
                if not documented:
                    text = undocumented(text, {'0': 'ED46', '1': 'ED56', '2': 'ED5E'}[mode])
            out.append(Instr(key, 'IM ' + mode + ('' if documented else '*'), FLAGS_NONE, '8', text))
        else:
            m, flags, t, text = [
                ('LD I,A', FLAGS_NONE, '9', None), ('LD R,A', FLAGS_NONE, '9', None),
                ('LD A,I', '-0*0++', '9', 'Loads i into a; p/v takes IFF2.'),
                ('LD A,R', '-0*0++', '9', 'Loads r into a; p/v takes IFF2.'),
                ('RRD', '-0P0++', '18', 'Rotates the low digit of a and both digits of (hl) right by one digit.'),
                ('RLD', '-0P0++', '18', 'Rotates the low digit of a and both digits of (hl) left by one digit.'),
            ][y]
            out.append(Instr(key, m, flags, t, text or load_text(m[3], m[5])))
    block = [
        ('LDI', 'LDD', 'LDIR', 'LDDR', '-0*0--', '-000--',
         'Copies (hl) to (de), {0} hl and de and decrements bc; p/v is set while bc is not 0.',
         'Repeats {0} until bc is 0.'),
        ('CPI', 'CPD', 'CPIR', 'CPDR', '-+*+++', '-+*+++',
         'Compares (hl) with a, {0} hl and decrements bc; p/v is set while bc is not 0.',
         'Repeats {0} until bc is 0 or a equals (hl); p/v is set while bc is not 0.'),
        ('INI', 'IND', 'INIR', 'INDR', '-1  + ', '-1  1 ',
         'Reads the port addressed by bc into (hl), decrements b and {0} hl.',
         'Repeats {0} until b is 0.'),
        ('OUTI', 'OUTD', 'OTIR', 'OTDR', '-1  + ', '-1  1 ',
         'Decrements b, writes (hl) to the port addressed by bc and {0} hl.',
         'Repeats {0} until b is 0.'),
    ]
    for i, (inc, dec, inc_rep, dec_rep, flags, rep_flags, text, rep_text) in enumerate(block):
        out.append(Instr('EDA%X' % i, inc, flags, '16', text.format('increments')))
        out.append(Instr('EDA%X' % (i + 8), dec, flags, '16', text.format('decrements')))
        out.append(Instr('EDB%X' % i, inc_rep, rep_flags, '21/16', rep_text.format(low(inc))))
        out.append(Instr('EDB%X' % (i + 8), dec_rep, rep_flags, '21/16', rep_text.format(low(dec))))
    return sorted(out, key=lambda i: i.key)


# ---------------------------------------------------------------- DD and FD

INDEX_SECOND_BYTES = (
    [0x09, 0x19] + list(range(0x21, 0x27)) + list(range(0x29, 0x2F)) +
    [0x34, 0x35, 0x36, 0x39, 0x44, 0x45, 0x46, 0x4C, 0x4D, 0x4E, 0x54, 0x55, 0x56, 0x5C, 0x5D, 0x5E] +
    list(range(0x60, 0x76)) +
    [0x77, 0x7C, 0x7D, 0x7E, 0x84, 0x85, 0x86, 0x8C, 0x8D, 0x8E, 0x94, 0x95, 0x96, 0x9C, 0x9D, 0x9E,
     0xA4, 0xA5, 0xA6, 0xAC, 0xAD, 0xAE, 0xB4, 0xB5, 0xB6, 0xBC, 0xBD, 0xBE, 0xE1, 0xE3, 0xE5, 0xE9, 0xF9])


def index_instructions(prefix, ix):
    base = {i.key: i for i in base_instructions()}
    mem = '(%s+d)' % ix
    out = []
    for op in INDEX_SECOND_BYTES:
        b = base['%02X' % op]
        key = prefix + '%02X' % op
        x, y, z = op >> 6, (op >> 3) & 7, op & 7
        t = int(b.tstates)
        if '(HL)' in b.mnemonic and op != 0xE9:
            m = b.mnemonic.replace('(HL)', mem)
            t += 9 if op == 0x36 else 12
            text = b.description.replace('(hl)', low(mem))
            out.append(Instr(key, m, b.flags, str(t), text))
        elif 'HL' in b.mnemonic:
            m = b.mnemonic.replace('HL', ix)
            text = b.description.replace('hl', low(ix))
            if op == 0xE9:
                m, text = 'JP (%s)' % ix, 'Jumps to the address in %s.' % low(ix)
            out.append(Instr(key, m, b.flags, str(t + 4), text))
        else:
            # H and L stand for the halves of the index register: undocumented.
            halves = {'H': ix + 'H', 'L': ix + 'L'}
            if x == 0:
                reg = halves[REG[y]]
                if z == 6:
                    m, text = 'LD %s,n' % reg, load_text(reg, 'n')
                else:
                    m = ('INC ' if z == 4 else 'DEC ') + reg
                    text = ('Adds one to %s.' if z == 4 else 'Subtracts one from %s.') % low(reg)
                out.append(Instr(key, m + '*', b.flags, str(t + 4), undocumented(text)))
            elif x == 1:
                dst, src = halves.get(REG[y], REG[y]), halves.get(REG[z], REG[z])
                out.append(Instr(key, 'LD %s,%s*' % (dst, src), b.flags, str(t + 4),
                                 undocumented(load_text(dst, src))))
            else:
                out.append(alu_instr(key, y, halves[REG[z]], str(t + 4), '*'))
    return out


def index_cb_instructions(prefix, ix):
    mem = '(%s+d)' % ix
    out = []
    for op in range(256):
        x, y, z = op >> 6, (op >> 3) & 7, op & 7
        key = prefix + 'CB%02X' % op
        if x == 0:
            core, flags, t = '%s %s' % (ROT[y], mem), FLAGS_SHIFT, '23'
            text = ROT_TEXT[ROT[y]].format(low(mem))
            info = '%s %s' % (low(ROT[y]), low(mem))
        elif x == 1:
            core, flags, t = 'BIT %d,%s' % (y, mem), FLAGS_BIT, '20'
            text = 'Tests bit %d of %s; z is set when the bit is 0.' % (y, low(mem))
            info = low(core)
        else:
            word, verb = ('RES', 'Resets') if x == 2 else ('SET', 'Sets')
            core, flags, t = '%s %d,%s' % (word, y, mem), FLAGS_NONE, '23'
            text = '%s bit %d of %s.' % (verb, y, low(mem))
            info = low(core)
        if z == 6:
            star = '*' if ROT[y] == 'SLL' and x == 0 else ''
            out.append(Instr(key, core + star, flags, t, undocumented(text) if star else text))
        elif x == 1:
            # Every register field tests the same bit; the copies share the documented row's text.
            out.append(Instr(key, core + '*', flags, t, text))
        else:
            r = REG[z]
            out.append(Instr(key, 'LD %s,%s*' % (r, core), flags, t,
                             undocumented(text[:-1] + '; the result is also loaded into %s.' % low(r)),
                             '%s,%s' % (info, low(r))))
    return out


# ---------------------------------------------------------------- the texts

PREFIX_ROWS = ['CB', 'ED', 'DD', 'FD', 'DDCB', 'FDCB']
KEYS_WITHOUT_ASSEMBLER_ROW = {'DDCB36', 'FDCB65', 'FDCBED'}


def all_instructions():
    return (base_instructions() + cb_instructions() + ed_instructions() +
            index_instructions('DD', 'IX') + index_cb_instructions('DD', 'IX') +
            index_instructions('FD', 'IY') + index_cb_instructions('FD', 'IY'))


def opcode_row(key, text):
    return '>' + key.ljust(12) + text


def z80opcodes(instrs):
    rows = [opcode_row(k, k) for k in PREFIX_ROWS]
    rows += [opcode_row(i.key, i.mnemonic) for i in sorted(instrs, key=lambda i: i.key)]
    return CRLF.join(rows) + CRLF + '>end of file' + '\0\0\0'


def assembler_template(mnemonic):
    letter = operand_letter(mnemonic)
    if letter == 'nn':
        return 'm', mnemonic.replace('nn', '', 1)
    if letter == 'e':
        return 'e', mnemonic.replace('(PC+e)', '', 1)
    if letter == 'd' and re.search(r'\+d\),n$', mnemonic):
        return 'x', mnemonic.replace('+d)', '+)')[:-1]
    if letter == 'd':
        return 'd', mnemonic.replace('+d)', '+)')
    if letter == 'n':
        return 'n', re.sub(r'(?<![A-Za-z])n(?![A-Za-z])', '', mnemonic, count=1)
    return ' ', mnemonic


def assembler_row(key, letter, template):
    return '>' + key.ljust(6) + ' ' + letter.ljust(5) + template


# The undocumented block repeats these FD rows in another form.
FD_REPEATS = [('FD29', ' ', 'ADD IY,IY'), ('FD2A', 'nn', 'LD IY,()'), ('FD36', 'x', 'LD (IY+),')] + [
    ('FD%02X' % op, ' ', m) for op, m in [
        (0x34, 'INC (IY+d)'), (0x35, 'DEC (IY+d)'), (0x46, 'LD B,(IY+d)'), (0x4E, 'LD C,(IY+d)'),
        (0x56, 'LD D,(IY+d)'), (0x5E, 'LD E,(IY+d)'), (0x66, 'LD H,(IY+d)')]]


def z80opcodesjav(instrs):
    documented, undocumented_rows = [], []
    for i in sorted(instrs, key=lambda i: i.key):
        if i.key in KEYS_WITHOUT_ASSEMBLER_ROW:
            continue
        letter, template = assembler_template(i.mnemonic)
        if i.key == 'ED70':
            template = 'IN (C)*'
        if i.key == 'FD36':
            letter = 'y'
        template = template.replace(TYPOGRAPHIC_APOSTROPHE, "'")
        (documented if i.documented else undocumented_rows).append((i.key, letter, template))
    undocumented_rows = sorted(undocumented_rows + FD_REPEATS, key=lambda r: r[0])
    rows = [opcode_row(k, k) for k in PREFIX_ROWS]
    rows += [assembler_row(*r) for r in documented + undocumented_rows]
    rows.append('>end of file')
    return CRLF.join(rows) + CRLF


def info_mnemonic(i):
    return i.info_mnemonic or low(i.mnemonic).rstrip('*')


def z80opinfo(instrs):
    prefix_order = ['', 'CB', 'ED', 'DD', 'DDCB', 'FD', 'FDCB']
    blocks = {}
    for i in instrs:
        block = (prefix_order.index(i.key[:-2]), i.key[-2])
        blocks.setdefault(block, []).append(i)
    lines = []
    for block in sorted(blocks):
        if lines:
            lines.append('')
        for i in sorted(blocks[block], key=lambda i: i.key):
            lines.append('%s|%d|%s|%s>%s<' % (i.flags, i.length, i.tstates, i.description, info_mnemonic(i)))
    return CRLF.join(lines) + CRLF


def texts():
    instrs = all_instructions()
    return {'Z80OPCODES': z80opcodes(instrs), 'Z80OPCODESJAV': z80opcodesjav(instrs),
            'Z80OPINFO': z80opinfo(instrs)}


def main():
    check = sys.argv[1:] == ['--check']
    stale = []
    for name, text in texts().items():
        path = os.path.join(HERE, name + '.txt')
        data = text.encode('cp1252')
        if not check:
            with open(path, 'wb') as f:
                f.write(data)
        elif not os.path.exists(path) or open(path, 'rb').read() != data:
            stale.append(name)
    if stale:
        print('Out of date (run make_optables.py): ' + ', '.join(stale))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
