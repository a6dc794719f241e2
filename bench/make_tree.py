#!/usr/bin/env python3
"""Writes a deterministic benchmark tree (same seed, same tree, byte for byte).

  make_tree.py disk  DIR [FILES]   folders to depth 9, small sparse files
  make_tree.py large DIR [FILES]   small files and five sparse 200 MB files
  make_tree.py dup   DIR [MBYTES]  real content; most files share a size

A stamp file records the parameters, so an existing tree is reused.
"""
import os
import random
import shutil
import sys


def fresh(root, stamp):
    mark = os.path.join(root, ".kelvane-tree")
    if os.path.exists(mark) and open(mark).read() == stamp:
        return False
    shutil.rmtree(root, ignore_errors=True)
    # A mount point (an image's root) is emptied but stays.
    os.makedirs(root, exist_ok=True)
    return True


def folders(rng, root, count, max_depth):
    dirs = [(root, 0)]
    for i in range(count):
        parent, depth = dirs[rng.randrange(len(dirs))]
        if depth >= max_depth:
            parent, depth = dirs[rng.randrange(min(len(dirs), 50))]
        path = os.path.join(parent, "d%05d" % i)
        os.mkdir(path)
        dirs.append((path, depth + 1))
    return [d for d, _ in dirs]


def sparse(path, size):
    with open(path, "wb") as f:
        f.truncate(size)


def disk(root, files):
    rng = random.Random(1)
    dirs = folders(rng, root, files // 25, 9)
    for i in range(files):
        sparse(os.path.join(dirs[rng.randrange(len(dirs))], "f%06d.dat" % i), rng.randrange(16384))


def large(root, files):
    rng = random.Random(2)
    dirs = folders(rng, root, files // 30, 7)
    big = set(rng.sample(range(files), 5))
    for i in range(files):
        size = 200 << 20 if i in big else rng.randrange(65536)
        sparse(os.path.join(dirs[rng.randrange(len(dirs))], "f%06d.bin" % i), size)


def dup(root, mbytes):
    rng = random.Random(3)
    dirs = folders(rng, root, 60, 5)
    total, n = 0, 0
    while total < mbytes << 20:
        size = rng.randrange(64 << 10, 2 << 20)
        base = rng.randbytes(size)
        # Two to four files of this size: some copies, some that differ in
        # their last byte only (so only a full hash tells them apart).
        copies = 1 if rng.random() < 0.1 else rng.randrange(2, 5)
        for c in range(copies):
            data = base if c == 0 or rng.random() < 0.6 else base[:-1] + bytes([base[-1] ^ 1])
            with open(os.path.join(dirs[rng.randrange(len(dirs))], "f%05d.bin" % n), "wb") as f:
                f.write(data)
            n += 1
            total += size


def main():
    kind, root = sys.argv[1], sys.argv[2]
    default = {"disk": 200000, "large": 45000, "dup": 600}[kind]
    amount = int(sys.argv[3]) if len(sys.argv) > 3 else default
    stamp = "%s %d v1" % (kind, amount)
    if not fresh(root, stamp):
        return
    {"disk": disk, "large": large, "dup": dup}[kind](root, amount)
    with open(os.path.join(root, ".kelvane-tree"), "w") as f:
        f.write(stamp)


if __name__ == "__main__":
    main()
