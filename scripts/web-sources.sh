#!/usr/bin/env bash
# Fetches Debian source packages into a folder, with a private apt setup: the system's own Debian
# archives with deb-src, its keyrings for the signatures, and lists and caches of its own, so
# nothing of the system's apt configuration changes and no root is needed.
#   scripts/web-sources.sh APT_DIR DEST_DIR PACKAGE...
set -euo pipefail
apt_dir=$1 dest=$2
shift 2
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$dest"
apt_dir=$(cd "$apt_dir" && pwd)
dest=$(cd "$dest" && pwd)

# The system's Debian entries (deb822 .sources files and one-line .list files alike), turned into
# deb-src entries for the same archives, suites, components and keyrings.
python3 - "$apt_dir/sources.sources" <<'PY'
import glob, os, re, sys
codename = ""
for line in open("/etc/os-release"):
    if line.startswith("VERSION_CODENAME="):
        codename = line.split("=", 1)[1].strip().strip('"')
entries = []
def add(uris, suites, components, signed):
    # Debian's own archives only: third-party repositories have no source packages of ours.
    if not any(s == codename or s.startswith(codename + "-") for s in suites):
        return
    entries.append((uris, suites, components, signed))
files = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
for path in files:
    if not os.path.exists(path):
        continue
    for line in open(path):
        line = line.split("#", 1)[0].strip()
        m = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$", line)
        if not m:
            continue
        opts = m.group(1) or ""
        signed = re.search(r"signed-by=(\S+?)[\s\]]", opts)
        add([m.group(2)], [m.group(3)], m.group(4).split(), signed.group(1) if signed else "")
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes").lower() == "no":
            continue
        add(fields.get("uris", "").split(), fields.get("suites", "").split(),
            fields.get("components", "").split(), fields.get("signed-by", ""))
if not entries:
    sys.exit("web-sources: the system's apt sources name no Debian archive for " + codename)
with open(sys.argv[1], "w") as out:
    for uris, suites, components, signed in entries:
        out.write("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n" % (" ".join(uris), " ".join(suites), " ".join(components)))
        if signed:
            out.write("Signed-By: %s\n" % signed)
        out.write("\n")
PY

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.sources"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  # The downloads land in folders of this build, which apt's sandbox user may not write.
  -o "APT::Sandbox::User=$(id -un)"
)
# The lists are refreshed once a day at most: the sources of a stable release seldom change.
stamp="$apt_dir/lists/.updated"
if [[ ! -f "$stamp" || -n "$(find "$stamp" -mmin +1440)" ]]; then
  apt-get "${apt_opts[@]}" update -qq
  touch "$stamp"
fi
# apt-get source checks each file against the hashes of the signed Sources index; dpkg-source
# checks the .dsc's own signature when a keyring of Debian's developers is there.
cd "$dest"
apt-get "${apt_opts[@]}" source --download-only -qq "$@"
