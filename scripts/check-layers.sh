#!/usr/bin/env bash
# Prints the folder graph of the game's includes (folder -> folders it includes) and fails on an
# arrow the layer table does not allow, on a cycle, and on a folder that is in no layer.
#
#     scripts/check-layers.sh [--root DIR] [--table FILE]
#
# DIR defaults to the repository, FILE to scripts/layers.txt.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/.."
table="$here/layers.txt"
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    --table) table="$2"; shift 2 ;;
    *) echo "check-layers: unknown argument $1" >&2; exit 2 ;;
  esac
done
exec python3 - "$root" "$table" <<'PY'
import os, re, sys
from collections import defaultdict

root, table_file = sys.argv[1], sys.argv[2]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE = ('.h', '.hpp', '.cpp', '.cc')

layer_of = {}     # folder -> layer
allowed = {}      # layer -> layers it may include
outside = set()
for number, line in enumerate(open(table_file), 1):
    line = line.split('#', 1)[0].strip()
    if not line:
        continue
    parts = [p.strip() for p in line.split('|')]
    if len(parts) != 3:
        sys.exit(f"{table_file}:{number}: expected 'layer | folders | may include'")
    layer, folders, uses = parts[0], parts[1].split(), parts[2].split()
    if layer == 'outside':
        outside.update(folders)
        continue
    allowed[layer] = set(uses)
    for folder in folders:
        layer_of[folder] = layer
for layer, uses in allowed.items():
    for used in uses - set(allowed):
        sys.exit(f"{table_file}: {layer} may include '{used}', which is no layer")

def folder_of(path):
    """The longest folder of the table that holds `path`, or None."""
    best = None
    for folder in layer_of:
        if path.startswith(folder + '/') and (best is None or len(folder) > len(best)):
            best = folder
    return best

problems = []
graph = defaultdict(lambda: defaultdict(list))  # folder -> folder -> ["file:line includes x"]
for top in sorted(os.listdir(root)):
    if top.startswith('.') or top.startswith('build') or not os.path.isdir(os.path.join(root, top)):
        continue
    if top in outside:
        continue
    if not any(f == top or f.startswith(top + '/') for f in layer_of):
        problems.append(f"{top}/ is in no layer of {os.path.basename(table_file)}")
        continue
    for base, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE):
                continue
            path = os.path.relpath(os.path.join(base, name), root)
            source = folder_of(path)
            if source is None:
                problems.append(f"{path} is in no layer")
                continue
            with open(os.path.join(root, path), errors='replace') as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m or not os.path.isfile(os.path.join(root, m.group(1))):
                        continue  # a file beside it, or not the game's
                    target = folder_of(m.group(1))
                    if target is None:
                        target = m.group(1).split('/', 1)[0]
                    if target != source:
                        graph[source][target].append(f"{path}:{number} includes {m.group(1)}")

def wrong(source, target):
    if target not in layer_of:
        return f"{target} is in no layer"
    a, b = layer_of[source], layer_of[target]
    if a == b or b in allowed[a]:
        return None
    return f"{a} may not include {b}"

print("Folder graph (folder -> folders it includes):")
for source in sorted(graph):
    marks = []
    for target in sorted(graph[source]):
        marks.append(target + (' (WRONG)' if wrong(source, target) else ''))
    print(f"  {source} -> {' '.join(marks)}")

for source in sorted(graph):
    for target in sorted(graph[source]):
        why = wrong(source, target)
        if why:
            where = graph[source][target]
            shown = '; '.join(where[:3]) + (f"; and {len(where) - 3} more" if len(where) > 3 else '')
            problems.append(f"{source} -> {target}: {why} ({shown})")

# A cycle among folders, found by a depth-first walk.
state, stack = {}, []
def walk(node):
    state[node] = 'open'
    stack.append(node)
    for nxt in sorted(graph.get(node, {})):
        if state.get(nxt) == 'open':
            cycle = stack[stack.index(nxt):] + [nxt]
            problems.append("cycle: " + ' -> '.join(cycle))
        elif nxt not in state:
            walk(nxt)
    stack.pop()
    state[node] = 'done'
for node in sorted(graph):
    if node not in state:
        walk(node)

if problems:
    print("\nAgainst the layers:")
    for p in problems:
        print("  " + p)
    sys.exit(1)
print("\nEvery arrow follows the layers.")
PY
