#!/usr/bin/env bash
# Fetches Debian's fortunes-es package into the build cache and unpacks it there (not installed).
#   fetch-fortunes.sh CACHE_DIR  → CACHE_DIR/fortunes-es/usr/share/games/fortunes/es
set -euo pipefail
cache=$1
mkdir -p "$cache"
cd "$cache"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! ls fortunes-es_*.deb >/dev/null 2>&1; then
    # The package lists may be missing on a fresh machine; read them once and try again.
    apt-get download fortunes-es 2>/dev/null || { $sudo apt-get update -qq && apt-get download fortunes-es; }
fi
rm -rf fortunes-es.tmp
dpkg-deb -x fortunes-es_*.deb fortunes-es.tmp
rm -rf fortunes-es
mv fortunes-es.tmp fortunes-es
# The unpacked files keep the package's dates, so the build watches this stamp instead.
touch fortunes-es.stamp
