#!/usr/bin/env bash
# Installs the Debian packages listed in tools/packages/*.txt and the npm packages of every
# tools/*/package-lock.json. Does nothing when everything is present. Works as root or through sudo.
# With package lists as arguments (tools/setup.sh tools/phone/packages.txt) it installs those alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

lists=("$@")
if ((${#lists[@]} == 0)); then lists=("$root"/tools/packages/*.txt); fi
mapfile -t wanted < <(sed 's/#.*//' "${lists[@]}" | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
command -v npm >/dev/null 2>&1 || wanted+=(nodejs npm)

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "setup: installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if (($# > 0)); then exit 0; fi
shopt -s nullglob
for lock in "$root"/tools/*/package-lock.json; do
    dir=$(dirname "$lock")
    stamp="$dir/node_modules/.package-lock.json"
    if [ ! -f "$stamp" ] || [ "$lock" -nt "$stamp" ]; then
        echo "setup: npm packages in ${dir#"$root"/}"
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
done
