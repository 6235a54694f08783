#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<target>/: small files cut from
the sample data set (build the `sample_data` target first) and hand-made
damaged files. Run again only to change the seeds:
    fuzz/make_seeds.py build-x/data
"""
import os
import struct
import sys
import zlib

root = os.path.dirname(os.path.abspath(__file__))
data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, '..', 'build', 'test', 'data')


def put(target, name, content):
    d = os.path.join(root, 'corpus', target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), 'wb') as f:
        f.write(content)


def read(path):
    with open(os.path.join(data, path), 'rb') as f:
        return f.read()


# ---- maps -----------------------------------------------------------------
def fmf_header(width, height, cw=8, ch=8, layers=1, bits=8):
    size = width * height * layers
    return b'FMF_' + struct.pack('<III', size, width, height) + bytes([cw, ch, layers, bits])


def parse_fmf(content):
    w, h = struct.unpack_from('<II', content, 8)
    layers = content[18]
    cells = content[20:]
    return w, h, content[16], content[17], layers, [cells[l * w * h:(l + 1) * w * h] for l in range(layers)]


def crop(content, x, y, w, h):
    W, H, cw, ch, layers, planes = parse_fmf(content)
    w = min(w, W - x)
    h = min(h, H - y)
    out = fmf_header(w, h, cw, ch, layers)
    for plane in planes:
        for r in range(y, y + h):
            out += plane[r * W + x:r * W + x + w]
    return out


def damaged_maps(target):
    good = fmf_header(6, 4, layers=5) + bytes(range(120))
    put(target, 'empty', b'')
    put(target, 'header_cut', good[:19])
    put(target, 'header_only', good[:20])
    put(target, 'cells_cut', good[:47])
    put(target, 'six_by_four', good)
    put(target, 'width_zero', fmf_header(0, 4, layers=5) + bytes(40))
    put(target, 'width_801', fmf_header(801, 1, layers=1) + bytes(40))
    put(target, 'height_601', fmf_header(1, 601, layers=1) + bytes(40))
    put(target, 'width_huge', b'FMF_' + struct.pack('<III', 0, 0xFFFFFFFF, 0x80000000) + bytes([8, 8, 5, 8]))
    put(target, 'chip_zero', fmf_header(6, 4, cw=0, layers=5) + bytes(120))
    put(target, 'chip_255', fmf_header(6, 4, cw=255, ch=1, layers=5) + bytes(range(120)))
    put(target, 'layers_zero', fmf_header(6, 4, layers=0) + bytes(24))
    put(target, 'layers_six', fmf_header(6, 4, layers=6) + bytes(144))
    put(target, 'largest_header', fmf_header(800, 600, layers=5) + bytes([255]) * 64)


# The area-map reader and stage play over any map share their seeds.
for target in ('area_map', 'area_play'):
    put(target, 'stage0_0_cut', crop(read('mapdata/stage0_0.fmf'), 0, 0, 40, 16))
    put(target, 'stage1_1_cut', crop(read('mapdata/stage1_1.fmf'), 0, 0, 40, 20))
    put(target, 'stage12_15_cut', crop(read('mapdata/stage12_15.fmf'), 0, 0, 20, 30))
    damaged_maps(target)

put('text_map', 'end_roll_cut', crop(read('mapdata/end_roll.fmf'), 0, 0, 40, 40))
put('text_map', 'staff_roll_cut', crop(read('mapdata/staff_roll.fmf'), 0, 0, 40, 40))
damaged_maps('text_map')

# The stage-map reader and the overview scene over any map share their seeds.
for target in ('stage_map', 'stage_map_play'):
    for s in (1, 10, 11):
        put(target, 'stage%d' % s, read('mapdata/stage%d.fmf' % s))
    damaged_maps(target)
    # Markers everywhere on a full overview, and path pieces of every kind.
    paths = bytes((i * 7) % 11 for i in range(1200))
    markers = bytes((i * 13) % 64 for i in range(1200))
    put(target, 'markers_everywhere', fmf_header(40, 30, layers=2) + paths + markers)

# ---- save file --------------------------------------------------------------
fields = [240, 240, 3] + [1] * 60 + [2, 4] + [1, 0] * 8 + [0, 0, 1, 2, 3, 4, 1, 2, 100, 100, 1, 5, 1]
current = b'QMV\0' + struct.pack('<i', 20) + struct.pack('<94i', *fields)
put('save', 'current', current)
put('save', 'old_version', b'QMV\0' + struct.pack('<i', 19) + struct.pack('<92i', *fields[:92]))
put('save', 'headerless', struct.pack('<92i', *fields[:92]))
put('save', 'cut_mid_field', current[:101])
put('save', 'empty', b'')
put('save', 'magic_only', b'QMV\0')
wild = [-7, 2**31 - 1, 99] + [-1, 2**31 - 1] * 30 + [-5, -3] + [7, -1] * 8 + [5, 9, 80, -2, 61, 2**31 - 1, 7, 9, 0, 0, 2, 99, -4]
put('save', 'out_of_range', b'QMV\0' + struct.pack('<i', 20) + struct.pack('<94i', *wild))
put('save', 'old_easy_huge_base', b'QMV\0' + struct.pack('<i', 1) + struct.pack('<92i', *([2**31 - 1] + wild[1:91] + [1])))
put('save', 'too_long', current + b'\xff' * 40)

# ---- effect table -----------------------------------------------------------
put('effect_data', 'sample', read('grp/efect_data.csv'))
put('effect_data', 'crlf', read('grp/efect_data.csv').replace(b'\n', b'\r\n'))
put('effect_data', 'long_name', b'x' * 700 + b',16,16,2,3\nspark,1,1,1,1\n')
put('effect_data', 'empty_name_row', b'spark,16,16,2,3\n,1,2,3,4\npuff,1,1,1,1\n')
put('effect_data', 'zero_and_wild', b'spark,16,16,0,-5\npuff,1,1,-2147483648,99999999999\nboom,1,1,1,20\n')
put('effect_data', 'short_rows', b'spark,16\npuff\nflare,1,2,3\n')
put('effect_data', 'no_commas', b'spark 16 16 2 3\npuff 16 24 3 4\n')
put('effect_data', 'many_rows', b''.join(b'e%d,%d,%d,%d,%d\n' % (i, i, i, i % 4, i % 25) for i in range(60)))
put('effect_data', 'signs', b'a,-,+,-0,+7\nb,--1,1-,1,1\n')

# ---- pictures ---------------------------------------------------------------
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


def png(width, height, colour, depth, rows, extra=b'', interlace=0):
    ihdr = struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, interlace)
    raw = b''.join(b'\0' + r for r in rows)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')


for name in ('space.png', 'efect00.png', 'stage.png', 'brem_st_def00.png'):
    put('png', name[:-4], read('grp/' + name))
put('png', 'rgba_16x16', png(16, 16, 6, 8, [b''.join(bytes((x * 16, y * 16, 0, x * y)) for x in range(16))
                                            for y in range(16)]))
put('png', 'gray_1bit_40x8', png(40, 8, 0, 1, [bytes([0xAA, 0x55, 0xF0, 0x0F, 0x81])] * 8))
put('png', 'palette_trns', png(8, 8, 3, 4, [bytes([0x01, 0x23, 0x45, 0x67])] * 8,
                               extra=chunk(b'PLTE', bytes(range(24))) + chunk(b'tRNS', b'\x00\x80')))
put('png', 'rgb16_5x7', png(5, 7, 2, 16, [bytes(30)] * 7))
put('png', 'gray_alpha_136', png(136, 136, 4, 8, [bytes(272)] * 136))
good = png(16, 16, 6, 8, [bytes(64)] * 16)
put('png', 'cut_in_idat', good[:60])
put('png', 'bad_crc', good[:29] + b'\0\0\0\0' + good[33:])
put('png', 'huge_size', png(100000, 1, 0, 8, [bytes(1)]))
put('png', 'zero_width', png(0, 4, 0, 8, [b''] * 4))
put('png', 'short_idat', png(16, 16, 2, 8, [bytes(48)] * 3))
put('png', 'empty', b'')

# ---- sounds -----------------------------------------------------------------
def wav(channels, rate, bits, pcm, fmt_tag=1, extra_chunks=b'', block=None, ext=False):
    block = block if block is not None else channels * bits // 8
    fmt = struct.pack('<HHIIHH', 0xFFFE if ext else fmt_tag, channels, rate, rate * block, block, bits)
    if ext:
        fmt += struct.pack('<HHI', 22, bits, 3) + struct.pack('<H', fmt_tag) + bytes(14)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + extra_chunks
    body += b'data' + struct.pack('<I', len(pcm)) + pcm + (b'\0' if len(pcm) % 2 else b'')
    return b'RIFF' + struct.pack('<I', len(body)) + body


se = read('sound/SE09.wav')
put('wav', 'se09_cut', se[:1200])
put('wav', 'se09', se)
tone = bytes((i * 37) & 0xff for i in range(400))
put('wav', 'mono8_11025', wav(1, 11025, 8, tone))
put('wav', 'stereo16_44100', wav(2, 44100, 16, tone))
put('wav', 'mono16_22050_list', wav(1, 22050, 16, tone, extra_chunks=b'LIST' + struct.pack('<I', 5) + b'abcde\0'))
put('wav', 'extensible', wav(2, 48000, 16, tone, ext=True))
put('wav', 'odd_data', wav(1, 8000, 8, tone[:101]))
put('wav', 'one_frame', wav(2, 384000, 16, tone[:4]))
put('wav', 'rate_zero', wav(1, 0, 8, tone))
put('wav', 'bits_24', wav(1, 44100, 24, tone[:399]))
put('wav', 'block_mismatch', wav(2, 44100, 16, tone, block=3))
put('wav', 'data_too_long', wav(1, 44100, 16, tone)[:300])
put('wav', 'no_fmt', b'RIFF' + struct.pack('<I', 20) + b'WAVEdata' + struct.pack('<I', 8) + bytes(8))
put('wav', 'two_fmt', wav(1, 8000, 8, tone, extra_chunks=b'fmt ' + struct.pack('<I', 16) + bytes(16)))
put('wav', 'huge_chunk', b'RIFF' + struct.pack('<I', 20) + b'WAVEfmt ' + struct.pack('<I', 0xFFFFFFF0) + bytes(16))
put('wav', 'slow_rate', wav(1, 100, 8, tone))
put('wav', 'empty', b'')

# ---- monster table ------------------------------------------------------------
sample = read('grp/monster_data.csv')
put('monster_data', 'sample', sample)
rows = sample.split(b'\n')
put('monster_data', 'zeros', b''.join(b'm%d,0,0,0,0,0,0,0,0,0,0,0,0,0\n' % i for i in range(100)))
put('monster_data', 'regress_huge_values', b''.join(b'm%d,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,'
                                     b'2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,'
                                     b'2147483647\n' % i for i in range(40)))
put('monster_data', 'regress_negative_extremes', b''.join(b'm%d,-1,-2147483648,-5,-1,-2,-3,-4,-5,-6,-7,-8,-9,-2147483648\n' % i
                                         for i in range(60)))
put('monster_data', 'short_rows', b'\n'.join(r.split(b',')[0] + b',' + r.split(b',')[1] if b',' in r else r
                                             for r in rows))
put('monster_data', 'crlf_long_name', b'x' * 400 + b',5,5,5,5,5,5,5,5,5,5,5,5,5\r\n' + sample.replace(b'\n', b'\r\n'))
put('monster_data', 'empty_name_row', b'a,1,1,1,1,1,1,1,1,1,1,1,1,1\n,2,2,2\nb,1,1,1\n')
