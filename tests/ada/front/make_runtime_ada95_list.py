#!/usr/bin/env python3
"""Writes the list of the GNAT runtime's Ada 95 part: the runtime sources that gnat's syntax
check accepts in Ada 95 mode when copied under a neutral name (gnat relaxes its rules for files
named as its own units) and that switch on no later Ada version themselves (pragma Ada_2005,
Ada_2012 or Ada_2022). One file name a line, sorted, then a last line "# <files> files, <lines>
lines, <gnat version>".

    make_runtime_ada95_list.py > tests/fixtures/ada/runtime_ada95.txt
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The configuration pragma, without an argument (with one it marks a single entity).
LATER = re.compile(r'^\s*pragma\s+Ada_20(05|12|22)\s*;', re.IGNORECASE | re.MULTILINE)


def main():
    include = subprocess.run(['gcc', '-print-file-name=adainclude'], capture_output=True, text=True,
                             check=True).stdout.strip()
    if not os.path.isdir(include):
        sys.exit('gnat is not installed')
    version = subprocess.run(['gcc', '-dumpfullversion'], capture_output=True, text=True).stdout.strip()
    names, lines = [], 0
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(os.listdir(include)):
            ext = os.path.splitext(name)[1]
            if ext not in ('.ads', '.adb'):
                continue
            path = os.path.join(include, name)
            with open(path, encoding='latin-1') as f:
                text = f.read()
            if LATER.search(text):
                continue
            neutral = os.path.join(work, 'neutral' + ext)
            shutil.copyfile(path, neutral)
            check = subprocess.run(['gcc', '-c', '-gnats', '-gnat95', 'neutral' + ext], cwd=work,
                                   capture_output=True)
            if check.returncode == 0:
                names.append(name)
                lines += text.count('\n')
    for name in names:
        print(name)
    print('# %d files, %d lines, gnat %s' % (len(names), lines, version))


if __name__ == '__main__':
    main()
