#!/usr/bin/env python3
"""Prints the registry of a Wine prefix as lines in byte order, one per key and
one per value: "ROOT\\key" alone, then "ROOT\\key<TAB>name<TAB>value"
(name "@" for the default value). Strings are decoded; other values stay as
the registry file writes them ("dword:0000002a", "hex(0):"). The prefix's
wineserver must have written its registry out (it does when it ends).

    wine_registry.py PREFIX
"""
import re
import sys

ESCAPE = re.compile(r'\\(x[0-9a-fA-F]{1,4}|.)')
SIMPLE = {'n': '\n', 'r': '\r', 't': '\t', '0': '\0'}


def unescape(text):
    def one(match):
        code = match.group(1)
        if code[0] == 'x' and len(code) > 1:
            return chr(int(code[1:], 16))
        return SIMPLE.get(code, code)
    # UTF-16 pairs written as two escapes become one character.
    return ESCAPE.sub(one, text).encode('utf-16-le', 'surrogatepass').decode('utf-16-le', 'replace')


def quoted_end(text, start):
    """The index of the quote that closes the string opened at start."""
    i = start + 1
    while text[i] != '"':
        i += 2 if text[i] == '\\' else 1
    return i


def lines_of(path, root):
    out = []
    key = None
    with open(path, encoding='utf-8', errors='surrogateescape') as f:
        logical = ''
        for raw in f:
            raw = raw.rstrip('\n')
            if raw.endswith('\\') and key is not None and not raw.startswith('['):
                logical += raw[:-1].lstrip()
                continue
            line = (logical + raw.lstrip()) if logical else raw
            logical = ''
            if line.startswith('['):
                key = root + '\\' + unescape(line[1:line.rindex(']')])
                # The file leaves out keys that hold only subkeys: every
                # key is named, so that a key's line says it exists.
                parts = key.split('\\')
                out.extend('\\'.join(parts[:n]) for n in range(2, len(parts) + 1))
            elif key is None or not line or line.startswith('#') or line.startswith(';'):
                continue
            else:
                if line.startswith('@='):
                    name, value = '@', line[2:]
                else:
                    end = quoted_end(line, 0)
                    name, value = unescape(line[1:end]), line[end + 2:]
                if value.startswith('"'):
                    value = unescape(value[1:quoted_end(value, 0)])
                elif value.startswith('str('):
                    colon = value.index(':')
                    value = value[:colon + 1] + unescape(value[colon + 2:quoted_end(value, colon + 1)])
                out.append(f'{key}\t{name}\t{value}')
    return out


def main():
    prefix = sys.argv[1]
    lines = set(lines_of(f'{prefix}/system.reg', 'HKLM') + lines_of(f'{prefix}/user.reg', 'HKCU'))
    text = ''.join(f'{line}\n' for line in sorted(lines)).encode('utf-8', 'surrogateescape')
    sys.stdout.buffer.write(text)


if __name__ == '__main__':
    main()
