#!/usr/bin/env python3
"""Compares the preprocessor's conditional groups with the system compiler's.

For every .c file under a source folder, the file is preprocessed as a main
file by pp_dump (the analyser's probe) and by `cc -E -dD`, both with the
compiler's predefined macros and include folders, the source folder's header
folders, and a folder of empty stand-ins for generated headers the sources
lack (config.h and the like). In the main file and in the first inclusion of
each of the project's own headers, every conditional group that holds a token
line or a #define line must be active for the analyser exactly when the
compiler's output holds one of its lines. The first group that differs is
named; the exit status is 1 when any differs.

  compare_conditionals.py PP_DUMP SOURCE_FOLDER [--limit N] [--all]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

DIRECTIVE = re.compile(r'^\s*#\s*(\w+)')
MARKER = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"((?: \d)*)$')


def compiler_setup(work):
    defs = os.path.join(work, 'cc.defs')
    with open(defs, 'w') as out:
        subprocess.run(['cc', '-dM', '-E', '-x', 'c', '/dev/null'], stdout=out, check=True)
    probe = subprocess.run(['cc', '-E', '-v', '-x', 'c', '/dev/null'], capture_output=True, text=True)
    systems, inside = [], False
    for line in probe.stderr.splitlines():
        if line.startswith('#include <...>'):
            inside = True
        elif line.startswith('End of search'):
            inside = False
        elif inside and line.startswith(' '):
            systems.append(os.path.realpath(line.strip()))
    return defs, systems


def header_folders(root):
    folders = set()
    for folder, _, names in os.walk(root):
        if any(n.endswith('.h') for n in names):
            folders.add(folder)
    return sorted(folders)


def run_cc(main, includes, stubs):
    """cc -E -dD output; missing headers get empty stand-ins and the run is repeated."""
    for _ in range(40):
        args = ['cc', '-E', '-dD', '-w'] + ['-I' + d for d in includes + [stubs]] + [main]
        done = subprocess.run(args, capture_output=True, text=True, errors='replace')
        missing = re.search(r'fatal error: ([^:]+): No such file or directory', done.stderr)
        if not missing:
            return done.stdout
        stub = os.path.join(stubs, missing.group(1))
        if os.path.exists(stub):
            return done.stdout
        os.makedirs(os.path.dirname(stub), exist_ok=True)
        open(stub, 'w').close()
    return ''


def cc_lines(output):
    """(file -> set of lines with text) of each file's first inclusion."""
    seen, lines = {}, {}
    current, line, instance = None, 0, 0
    stack = []
    for text in output.splitlines():
        m = MARKER.match(text)
        if m:
            name = os.path.realpath(m.group(2)) if not m.group(2).startswith('<') else m.group(2)
            flags = m.group(3).split()
            if '1' in flags:
                stack.append(instance)
                seen[name] = seen.get(name, 0) + 1
                instance = seen[name]
            elif '2' in flags and stack:
                instance = stack.pop()
            elif name not in seen:
                seen[name] = 1
                instance = 1
            current, line = name, int(m.group(1))
            continue
        if current is not None and instance == 1 and text.strip():
            lines.setdefault(current, set()).add(line)
        line += 1
    return lines


def run_probe(pp_dump, main, includes, stubs, systems, defs):
    args = [pp_dump, '-D', '@' + defs]
    for d in includes + [stubs]:
        args += ['-I', d]
    for d in systems:
        args += ['-isystem', d]
    done = subprocess.run(args + [main], capture_output=True, text=True, errors='replace', timeout=300)
    if done.returncode not in (0, 1) or 'runtime error' in done.stderr or 'Sanitizer' in done.stderr:
        raise RuntimeError('pp_dump failed on %s: %s' % (main, done.stderr[-2000:]))
    first, inactive, names = {}, {}, {}
    for text in done.stdout.splitlines():
        parts = text.split(' ', 3)
        if parts[0] == 'file':
            name = os.path.realpath(parts[2])
            names[parts[1]] = name
            first.setdefault(name, parts[1])
        elif parts[0] == 'inactive':
            inactive.setdefault(parts[1], []).append((int(parts[2]), int(parts[3])))
    return {name: inactive.get(n, []) for name, n in first.items()}


def groups_of(path):
    """Conditional groups: (first line, last line, lines with tokens or #define directly in the group)."""
    with open(path, errors='replace') as f:
        text = f.read()
    source = text.split('\n')
    in_comment = False
    kinds = []  # per line: 'code', 'define', 'directive' or None
    i = 0
    while i < len(source):
        raw = source[i]
        count = 1
        while raw.endswith('\\') and i + count < len(source):
            raw = raw[:-1] + source[i + count]
            count += 1
        code, j = '', 0
        while j < len(raw):
            if in_comment:
                end = raw.find('*/', j)
                if end < 0:
                    j = len(raw)
                else:
                    in_comment, j = False, end + 2
                continue
            if raw.startswith('/*', j):
                in_comment, j = True, j + 2
                continue
            if raw.startswith('//', j):
                break
            code += raw[j]
            j += 1
        m = DIRECTIVE.match(code)
        if m:
            kind = 'define' if m.group(1) == 'define' else ('#' + m.group(1))
        else:
            kind = 'code' if code.strip() else None
        kinds.append(kind)
        kinds.extend([None] * (count - 1))
        i += count
    groups, stack = [], []
    for number, kind in enumerate(kinds, 1):
        if kind in ('#if', '#ifdef', '#ifndef'):
            stack.append([number, []])
        elif kind in ('#elif', '#else') and stack:
            start, members = stack[-1]
            groups.append((start, number, members))
            stack[-1] = [number, []]
        elif kind == '#endif' and stack:
            start, members = stack.pop()
            groups.append((start, number, members))
        elif kind in ('code', 'define') and stack:
            stack[-1][1].append(number)
    return [g for g in groups if g[2]]


def inside(line, ranges):
    return any(a <= line <= b for a, b in ranges)


def compare(pp_dump, root, limit, report_all, work):
    root = os.path.realpath(root)
    stubs = os.path.join(work, 'stubs')
    os.makedirs(stubs)
    defs, systems = compiler_setup(work)
    includes = header_folders(root)
    mains = sorted(os.path.join(d, n) for d, _, ns in os.walk(root) for n in ns if n.endswith('.c'))
    if limit:
        mains = mains[:limit]
    differences = checked = 0
    for main in mains:
        cc = cc_lines(run_cc(main, includes, stubs))
        ours = run_probe(pp_dump, main, includes, stubs, systems, defs)
        for name, ranges in ours.items():
            if not name.startswith(root + '/') or name not in cc:
                continue
            for start, end, members in groups_of(name):
                checked += 1
                cc_active = any(n in cc[name] for n in members)
                our_active = not inside(members[0], ranges)
                if cc_active != our_active:
                    differences += 1
                    print('DIFFER %s: %s lines %d-%d: compiler %s, analyser %s' %
                          (os.path.relpath(main, root), os.path.relpath(name, root), start, end,
                           'active' if cc_active else 'inactive', 'active' if our_active else 'inactive'))
                    if not report_all:
                        print('checked %d groups in %d main files' % (checked, mains.index(main) + 1))
                        return 1
    print('checked %d groups in %d main files, %d differ' % (checked, len(mains), differences))
    return 1 if differences else 0


def compare_in(pp_dump, root, limit, report_all):
    work = tempfile.mkdtemp(prefix='compare-conditionals-')
    try:
        return compare(pp_dump, root, limit, report_all, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('pp_dump')
    parser.add_argument('source')
    parser.add_argument('--limit', type=int, default=0)
    parser.add_argument('--all', action='store_true', help='name every group that differs')
    options = parser.parse_args()
    return compare_in(options.pp_dump, options.source, options.limit, options.all)


if __name__ == '__main__':
    sys.exit(main())
