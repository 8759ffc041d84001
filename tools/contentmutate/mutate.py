#!/usr/bin/env python3
"""Damages the shipped content one file at a time, as a careless modder would, and runs the game
on each damaged copy (emberfrost --headless --content DIR ...). The test suite runs a small,
seeded set (tests/tools/contentmutate); a developer runs thousands by hand to find what the
loaders still miss. See README.md beside it.

Each case changes one file (or replaces it by a device, a FIFO, a link out of the folder or an
oversized file) in a hard-linked copy of the content folder, runs one level with its solution
(or the start from the splash), and sorts the outcome:

  crash     a signal, a sanitizer report, or an exit code the game never gives
  hang      still running at the time limit
  memory    more resident memory than the limit
  error     the game reported a problem naming the damaged file (and then went on or stopped)
  unnamed   the game reported a problem, but none of its lines names the damaged file
  broken    nothing reported, and the level was not won
  accepted  nothing reported, and the level was won (harmless damage, or damage nobody checks)
"""
import argparse
import collections
import json
import multiprocessing
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

KINDS = (".json", ".tmj", ".tsj", ".svg", ".wav", ".xml")
HUGE_NUMBERS = [1e308, -1e308, 1e30, -1e30, 1e9, -1, -1000, 0, 2147483648, 9.3e18]
EVIL_PATHS = ["../../../../etc/passwd", "/etc/passwd", "/dev/zero", "/dev/urandom", "x" * 5000,
              "../" * 40 + "etc/passwd", ""]


# --- mutations of JSON documents ----------------------------------------------------------------

def leaves(node, path=()):
    """Every (path, value) of a JSON document, containers included."""
    yield path, node
    if isinstance(node, dict):
        for k, v in node.items():
            yield from leaves(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from leaves(v, path + (i,))


def put(doc, path, value):
    if not path:
        return value
    node = doc
    for p in path[:-1]:
        node = node[p]
    node[path[-1]] = value
    return doc


def json_mutations(doc, rng, count):
    """Up to `count` (label, text) pairs, each one damage of the document."""
    all_leaves = list(leaves(doc))
    numbers = [(p, v) for p, v in all_leaves if isinstance(v, (int, float)) and not isinstance(v, bool)]
    strings = [(p, v) for p, v in all_leaves if isinstance(v, str)]
    vectors = [(p, v) for p, v in strings if re.fullmatch(r"\s*-?[\d.]+\s*,\s*-?[\d.]+.*", v)]
    lists = [(p, v) for p, v in all_leaves if isinstance(v, list) and v]
    dicts = [(p, v) for p, v in all_leaves if isinstance(v, dict) and v and p]
    out = []

    def emit(label, new_doc, raw=None):
        out.append((label, raw if raw is not None else json.dumps(new_doc)))

    makers = []
    if numbers:
        def number():
            p, _ = rng.choice(numbers)
            x = rng.choice(HUGE_NUMBERS)
            emit(f"number {path_text(p)} = {x}", put(json.loads(json.dumps(doc)), p, x))
        makers += [number] * 6

        def number_text():
            p, _ = rng.choice(numbers)
            word = rng.choice(["NaN", "Infinity", "-Infinity", "1e999"])
            text = json.dumps(put(json.loads(json.dumps(doc)), p, "@@MARK@@"))
            emit(f"number {path_text(p)} = {word} (raw)", None, text.replace('"@@MARK@@"', word))
        makers += [number_text]
    if strings:
        def string():
            p, _ = rng.choice(strings)
            s = rng.choice(EVIL_PATHS)
            emit(f"string {path_text(p)} = {s[:30]!r}", put(json.loads(json.dumps(doc)), p, s))
        makers += [string] * 3
    if vectors:
        def vector():
            p, _ = rng.choice(vectors)
            s = rng.choice(["nan, nan", "inf, 1", "1e38, 1e38", "-1e39, 0"])
            emit(f"vector {path_text(p)} = {s!r}", put(json.loads(json.dumps(doc)), p, s))
        makers += [vector] * 2
    if all_leaves[1:]:
        def retype():
            p, _ = rng.choice(all_leaves[1:])
            x = rng.choice([None, "x", True, {}, [], 3])
            emit(f"retype {path_text(p)} = {json.dumps(x)}", put(json.loads(json.dumps(doc)), p, x))
        makers += [retype] * 2
    if dicts:
        def drop():
            p, v = rng.choice(dicts)
            k = rng.choice(list(v.keys()))
            d = json.loads(json.dumps(doc))
            node = d
            for q in p:
                node = node[q]
            del node[k]
            emit(f"drop {path_text(p + (k,))}", d)
        makers += [drop] * 2
    if lists:
        def flood():
            p, v = rng.choice(lists)
            n = rng.choice([20000, 100000]) if isinstance(v[0], dict) else 1000000
            # Kept to tens of megabytes, so the harness itself stays small.
            n = max(2, min(n, 40_000_000 // max(1, len(json.dumps(v[0])))))
            emit(f"flood {path_text(p)} x{n}",
                 put(json.loads(json.dumps(doc)), p, (v * (n // len(v) + 1))[:n]))
        makers += [flood]

    def nest():
        d = json.loads(json.dumps(doc))
        if isinstance(d, dict) and isinstance(d.get("objects"), list) and d["objects"]:
            target = ("objects", 0, "children")
        else:
            target = (rng.choice(dicts)[0] if dicts else ()) + ("deep",)
        text = json.dumps(put(d, target, "@@MARK@@") if isinstance(d, dict) else d)
        deep = '{"children": [' * 20000 + "{}" + "]}" * 20000
        emit(f"nest 20000 at {path_text(target)}", None, text.replace('["@@MARK@@"]', deep)
             .replace('"@@MARK@@"', "[" + deep + "]"))
    makers += [nest]

    def truncate():
        text = json.dumps(doc)
        emit("truncate", None, text[: rng.randrange(max(1, len(text)))])
    makers += [truncate]

    while len(out) < count and makers:
        rng.choice(makers)()
    return out


def path_text(p):
    return "/".join(str(x) for x in p) or "(root)"


# --- mutations of SVG, XML and WAV files --------------------------------------------------------

def svg_mutations(text, rng, count):
    out = []
    def sub(label, pattern, repl):
        new, n = re.subn(pattern, repl, text, count=1)
        if n:
            out.append((label, new))
    for v in ["NaN", "inf", "1e30", "-5", "0", "99999999"]:
        sub(f"width {v}", r'width="[^"]*"', f'width="{v}"')
        sub(f"height {v}", r'height="[^"]*"', f'height="{v}"')
        sub(f"viewBox {v}", r'viewBox="[^"]*"', f'viewBox="0 0 {v} {v}"')
    pts = " ".join(f"L{i % 97} {i % 89}" for i in range(1000000))
    out.append(("a path of a million points", text.replace("</svg>", f'<path d="M0 0 {pts}"/></svg>')))
    out.append(("deep nesting", text.replace("</svg>", "<g>" * 50000 + "</g>" * 50000 + "</svg>")))
    out.append(("truncate", text[: rng.randrange(max(1, len(text)))]))
    out.append(("not svg", "<html/>"))
    rng.shuffle(out)
    return out[:count]


def xml_mutations(text, rng, count):
    out = []
    out.append(("truncate", text[: rng.randrange(max(1, len(text)))]))
    out.append(("deep nesting", text.replace("</", "<a>" * 50000 + "</a>" * 50000 + "</", 1)))
    out.append(("huge attribute", re.sub(r'="[^"]*"', '="' + "x" * 1000000 + '"', text, count=1)))
    attrs = list(re.finditer(r'="([^"]*)"', text))
    for _ in range(count):
        if not attrs:
            break
        m = rng.choice(attrs)
        v = rng.choice(["", "-1", "1e308", "NaN", "../../etc/passwd"])
        out.append((f"attribute at {m.start()} = {v!r}", text[: m.start(1)] + v + text[m.end(1):]))
    rng.shuffle(out)
    return out[:count]


def wav_mutations(data, rng, count):
    out = []
    def patched(label, offset, fmt, value):
        if offset + struct.calcsize(fmt) <= len(data):
            b = bytearray(data)
            struct.pack_into(fmt, b, offset, value)
            out.append((label, bytes(b)))
    fmt_at = data.find(b"fmt ")
    data_at = data.find(b"data")
    patched("RIFF size 4 GiB", 4, "<I", 0xFFFFFFFF)
    if fmt_at >= 0:
        patched("fmt size 4 GiB", fmt_at + 4, "<I", 0xFFFFFFF0)
        patched("sample rate 0", fmt_at + 12, "<I", 0)
        patched("block align 0", fmt_at + 20, "<H", 0)
        patched("channels 0", fmt_at + 10, "<H", 0)
        patched("bits 7", fmt_at + 22, "<H", 7)
    if data_at >= 0:
        patched("data size 4 GiB", data_at + 4, "<I", 0xFFFFFFF0)
    out.append(("truncate", data[: rng.randrange(max(1, len(data)))]))
    out.append(("not a wav", b"hello"))
    rng.shuffle(out)
    return out[:count]


# --- cases ---------------------------------------------------------------------------------------

SPECIALS = ["symlink /dev/zero", "symlink /dev/urandom", "fifo", "symlink /etc/passwd",
            "empty", "sparse 4 GiB"]


def file_cases(content, rel, per_file, art_per_file, seed):
    """The damaged versions of one file: (label, body) pairs, body None for the special files."""
    path = os.path.join(content, rel)
    rng = random.Random(f"{seed}:{rel}")
    if rel.endswith(".wav"):
        muts = wav_mutations(open(path, "rb").read(), rng, per_file)
    elif rel.endswith(".svg"):
        muts = svg_mutations(open(path).read(), rng, art_per_file)
    elif rel.endswith(".xml"):
        muts = xml_mutations(open(path).read(), rng, per_file)
    else:
        try:
            doc = json.load(open(path))
        except ValueError:
            return []
        muts = json_mutations(doc, rng, per_file)
    return muts + [(rng.choice(SPECIALS), None)]


def content_files(content, only):
    for root, _, files in os.walk(content):
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(root, f), content)
            if rel.endswith(KINDS) and not (only and not re.search(only, rel)):
                yield rel


def level_for(rel, content, rng):
    """The level whose run reads the file: its own level for a map or solution, else a level
    whose map names it, else level 1; None means the start from the splash."""
    m = re.match(r"levels/level_(\d{3})\.", rel)
    if m:
        return int(m.group(1))
    stem = os.path.basename(rel).split(".")[0]
    users = []
    for n in range(1, 11):
        mp = os.path.join(content, f"levels/level_{n:03}.tmj")
        if os.path.exists(mp) and f'"{stem}"' in open(mp).read():
            users.append(n)
    if users:
        return rng.choice(users)
    if rel.startswith(("prefabs/ui", "prefabs/pages", "Language", "art/ui", "anim/transition")):
        return rng.choice([None, 1])
    return rng.choice([1, 2, 7, None])


def apply(tree, rel, label, body):
    target = os.path.join(tree, rel)
    os.unlink(target)
    if body is None:
        if label.startswith("symlink "):
            os.symlink(label.split(" ", 1)[1], target)
        elif label == "fifo":
            os.mkfifo(target)
        elif label == "empty":
            open(target, "w").close()
        elif label == "sparse 4 GiB":
            with open(target, "wb") as f:
                f.truncate(4 << 30)
    else:
        with open(target, "wb") as f:
            f.write(body if isinstance(body, bytes) else body.encode())


def restore(tree, content, rel):
    target = os.path.join(tree, rel)
    if os.path.lexists(target):
        os.unlink(target)
    os.link(os.path.join(content, rel), target)


def names_file(rel, lines):
    base = os.path.basename(rel)
    stem = rel.rsplit(".", 1)[0]
    keys = {base, stem, base.split(".")[0] + ".skel.json"}
    return any(k in line for line in lines for k in keys)


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/statm") as f:
            return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") // (1 << 20)
    except (OSError, ValueError, IndexError):
        return 0


def run_case(args):
    exe, content, tree, rel, label, body, level, timeout, mem_mb = args
    apply(tree, rel, label, body)
    save = tempfile.mkdtemp(prefix="efmut-save-")
    cmd = [exe, "--headless", "--content", tree, "--save-dir", save]
    if rel.endswith(".svg") or rel.startswith("skeletons/"):
        # Art and skeletons are only loaded where something draws: a short run to a screenshot.
        cmd += ["--level", str(level or 1), "--frames", "30", "--screenshot",
                os.path.join(save, "shot.png")]
    elif level:
        cmd += ["--level", str(level), "--solution",
                os.path.join(tree, f"levels/level_{level:03}.solution.json")]
    else:
        cmd += ["--frames", "900"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1")
    start = time.monotonic()
    log = tempfile.TemporaryFile()
    p = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env, start_new_session=True)
    outcome, peak, status = None, 0, 0
    # A runaway run is stopped well before it can hurt the machine: at five times the limit.
    while True:
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            peak = max(peak, usage.ru_maxrss // 1024)
            break
        peak = max(peak, rss_mb(p.pid))
        if time.monotonic() - start > timeout or peak > 5 * mem_mb:
            outcome = "hang" if peak <= 5 * mem_mb else "memory"
            os.killpg(p.pid, signal.SIGKILL)
            os.wait4(p.pid, 0)
            break
        time.sleep(0.02)
    seconds = time.monotonic() - start
    restore(tree, content, rel)
    shutil.rmtree(save, ignore_errors=True)
    log.seek(0)
    text = log.read().decode(errors="replace")
    log.close()
    lines = text.splitlines()
    problems = [l for l in lines if l.startswith(("[E]", "[W]", "emberfrost:")) and
                "no listener for this event" not in l]
    code = os.waitstatus_to_exitcode(status) if outcome is None else 0
    if outcome:
        pass
    elif code < 0 or code not in (0, 1, 2, 3) or "Sanitizer" in text or "runtime error:" in text:
        outcome = "crash"
    elif peak > mem_mb:
        outcome = "memory"
    elif problems and names_file(rel, problems):
        outcome = "error"
    elif problems:
        outcome = "unnamed"
    elif code == 0:
        outcome = "accepted"
    else:
        outcome = "broken"
    first = next((l for l in lines if "Sanitizer" in l or "runtime error" in l), None) or \
        (problems[0] if problems else (lines[-1] if lines else ""))
    return rel, label, level, outcome, seconds, peak, first[:300]


def worker_init(content, trees):
    global TREE
    TREE = trees.get()


def run_in_tree(a):
    a = list(a)
    a[2] = TREE
    return run_case(tuple(a))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", required=True, help="the emberfrost binary (a sanitizer build finds more)")
    ap.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "../../content"))
    ap.add_argument("--per-file", type=int, default=6, help="mutations of each file")
    ap.add_argument("--art-per-file", type=int, default=1, help="mutations of each SVG")
    ap.add_argument("--seed", default="1")
    ap.add_argument("--only", help="a regular expression: only content paths matching it")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=60, help="seconds before a run counts as a hang")
    ap.add_argument("--memory", type=int, default=200, help="MB of resident memory a run may use")
    ap.add_argument("--out", default="mutations.tsv", help="one line per case")
    ap.add_argument("--fail-on", default="",
                    help="comma-separated outcomes (crash,hang,memory,...) that make the exit code 1")
    a = ap.parse_args()
    fail_on = {x for x in a.fail_on.split(",") if x}
    content = os.path.abspath(a.content)
    work = tempfile.mkdtemp(prefix="efmut-")
    trees = multiprocessing.Manager().Queue()
    for i in range(a.jobs):
        t = os.path.join(work, f"tree{i}")
        subprocess.run(["cp", "-al", content, t], check=True)
        trees.put(t)
    rng = random.Random(a.seed)
    exe = os.path.abspath(a.exe)
    counts = collections.Counter()
    done = 0
    slowest, biggest, failures = 0.0, 0, []
    with open(a.out, "w") as log, multiprocessing.Pool(a.jobs, worker_init, (content, trees)) as pool:
        # One file at a time: its damaged copies are made only when they are run.
        for rel in content_files(content, a.only):
            jobs = [(exe, content, None, rel, label, body, level_for(rel, content, rng), a.timeout,
                     a.memory) for label, body in
                    file_cases(content, rel, a.per_file, a.art_per_file, a.seed)]
            for rel_, label, level, outcome, secs, rss, first in pool.imap_unordered(run_in_tree, jobs):
                counts[outcome] += 1
                done += 1
                slowest, biggest = max(slowest, secs), max(biggest, rss)
                if outcome in fail_on:
                    failures.append(f"{outcome}\t{rel_}\t{label}\t{first}")
                log.write(f"{outcome}\t{rel_}\t{label}\t{level or 'start'}\t{secs:.1f}\t{rss}\t{first}\n")
                log.flush()
                if done % 50 == 0:
                    print(f"{done} {dict(counts)}", file=sys.stderr, flush=True)
    shutil.rmtree(work, ignore_errors=True)
    for k in ("crash", "hang", "memory", "error", "unnamed", "broken", "accepted"):
        print(f"{k}\t{counts[k]}")
    print(f"cases\t{done}\nslowest\t{slowest:.1f} s\nlargest\t{biggest} MB")
    for f in failures:
        print(f"FAILED\t{f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
