#!/usr/bin/env bash
# Makes the arm64 sysroot the phone build compiles and links against: Debian's arm64 packages of
# tools/phone/sysroot-packages.txt, extracted (never installed) with mmdebstrap into DIR. The package
# sources are this machine's own apt configuration. Does nothing when DIR is newer than the list.
# Usage: tools/phone/make-sysroot.sh DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: make-sysroot.sh DIR}
list=$root/tools/phone/sysroot-packages.txt
stamp=$out/.sysroot-done
if [ -f "$stamp" ] && [ "$stamp" -nt "$list" ] && [ "$stamp" -nt "$0" ]; then exit 0; fi

sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -s "$f" ]; then sources+=("$f"); fi
done
if ((${#sources[@]} == 0)); then
    echo "sysroot: this machine has no apt sources to take the arm64 packages from" >&2
    exit 1
fi
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
packages=$(sed 's/#.*//' "$list" | tr -s ' \t\n' ',' | sed 's/^,//; s/,$//')

rm -rf "$out.partial"
echo "sysroot: extracting the arm64 packages into $out"
mmdebstrap --quiet --variant=extract --arch=arm64 --include="$packages" "$suite" "$out.partial" "${sources[@]}"

# Links that point at an absolute path would leave the sysroot (the build machine's own libraries
# would be linked instead); they are made relative to the link's folder.
while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    rel=$(realpath -m --relative-to="$(dirname "$link")" "$out.partial$target")
    ln -sfn "$rel" "$link"
done < <(find "$out.partial" -type l -lname '/*' -print0)

rm -rf "$out"
mv "$out.partial" "$out"
touch "$stamp"
