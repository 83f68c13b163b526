#!/usr/bin/env bash
# The C libraries behind the engine's resource loaders (pugixml, libpng, zlib), as Debian's own source
# packages of the versions the desktop build links, for the web build to compile with Emscripten.
# Emscripten's ports would download them from elsewhere. apt works from a private configuration under
# the output folder, so the machine's own package lists and sources stay as they are.
# Usage: scripts/web-sources.sh OUTPUT_DIR   (prints nothing when the sources are already there)
set -euo pipefail
out=$(realpath -m "${1:?output folder}")
packages="pugixml zlib libpng1.6"
stamp="$out/complete"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$packages" ] && exit 0

# The same Debian mirror and release the machine installs from.
mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\/debian\/\?\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian\/?$/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
mirror=${mirror:-http://deb.debian.org/debian}
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

rm -rf "$out"
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main" > "$out/apt/sources.list"
apt_private=(-o "Dir::Etc::SourceList=$out/apt/sources.list" -o "Dir::Etc::SourceParts=$out/apt/none"
             -o "Dir::State::Lists=$out/apt/lists" -o "Dir::Cache=$out/apt/cache"
             -o "DPkg::Lock::Timeout=600" -o "APT::Sandbox::User=root")
apt-get "${apt_private[@]}" -qq update
cd "$out"
# dpkg-source unpacks each package with Debian's patches applied, after checking its signed hashes.
apt-get "${apt_private[@]}" -qq source $packages >/dev/null
for p in pugixml zlib libpng1.6; do
    dir=$(find . -maxdepth 1 -type d -name "$p-*" | head -1)
    [ -n "$dir" ] || { echo "web-sources: $p did not unpack" >&2; exit 1; }
    ln -sfn "$dir" "$p"
done
echo "$packages" > "$stamp"
