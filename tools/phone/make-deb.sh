#!/usr/bin/env bash
# Packs the phone program into an installable .deb: the program, its resources, the desktop entry with the
# phone shells' form-factor hints, the icon, the AppStream metadata, and the reminder timer (enabled for
# every user). The dependencies are written here by hand: dpkg-shlibdeps cannot read a cross sysroot.
# Usage: tools/phone/make-deb.sh ARCH BUILD_DIR RESOURCES OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
arch=${1:?arch}
build=${2:?build dir}
resources=${3:?resources}
out=${4:?out dir}
here=$root/tools/phone
app=com.brioluz.frases
version=$(sed -n 's/.*\.version = "\([^"]*\)".*/\1/p' "$root/src/app/AppIdentity.h")
[ -n "$version" ] || { echo "deb: no version in src/app/AppIdentity.h" >&2; exit 1; }
# the store listing names the release; a package whose listing names another version is refused
grep -qF "<release version=\"$version\"" "$here/$app.metainfo.xml" ||
    { echo "deb: $app.metainfo.xml has no release $version (the version in src/app/AppIdentity.h)" >&2; exit 1; }
case $arch in
    arm64) strip=aarch64-linux-gnu-strip ;;
    amd64) strip=strip ;;
    *) echo "deb: no packaging for $arch" >&2; exit 1 ;;
esac

stage=$out/brioluz_${version}_$arch
rm -rf "$stage"
install -d "$stage/DEBIAN" "$stage/usr/bin" "$stage/usr/share/brioluz" "$stage/usr/share/applications" \
    "$stage/usr/share/metainfo" "$stage/usr/share/icons/hicolor/128x128/apps" \
    "$stage/usr/share/icons/hicolor/512x512/apps" "$stage/usr/lib/systemd/user/timers.target.wants" \
    "$stage/usr/share/doc/brioluz"
$strip --strip-unneeded -o "$stage/usr/bin/brioluz" "$build/brioluz-phone"
chmod 755 "$stage/usr/bin/brioluz"
cp -rL "$resources/." "$stage/usr/share/brioluz/"
install -m 644 "$here/$app.desktop" "$stage/usr/share/applications/"
install -m 644 "$here/$app.metainfo.xml" "$stage/usr/share/metainfo/"
install -m 644 "$resources/logo.png" "$stage/usr/share/icons/hicolor/128x128/apps/$app.png"
install -m 644 "$resources/logob.png" "$stage/usr/share/icons/hicolor/512x512/apps/$app.png"
install -m 644 "$here/brioluz-reminders.service" "$here/brioluz-reminders.timer" "$stage/usr/lib/systemd/user/"
ln -s ../brioluz-reminders.timer "$stage/usr/lib/systemd/user/timers.target.wants/brioluz-reminders.timer"
install -m 644 "$resources/assets/CREDITS.md" "$stage/usr/share/doc/brioluz/CREDITS.md"
find "$stage/usr" -type d -exec chmod 755 {} +
find "$stage/usr/share" -type f -exec chmod 644 {} +

# What the program links against (readelf -d), and the fonts and fontconfig rules the font registry opens
# by path.
cat > "$stage/DEBIAN/control" <<CONTROL
Package: brioluz
Version: $version
Architecture: $arch
Maintainer: Brioluz maintainers <maintainers@brioluz.invalid>
Installed-Size: $(du -sk "$stage/usr" | cut -f1)
Depends: libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.26), libcairo2, libpango-1.0-0,
 libpangocairo-1.0-0, libpangoft2-1.0-0, libfontconfig1, libturbojpeg0, libpng16-16, libsqlite3-0,
 libglib2.0-0 (>= 2.74), libfeedback-0.0-0, fonts-noto-color-emoji, fonts-roboto-unhinted, fontconfig-config
Recommends: xdg-desktop-portal, xdg-utils
Section: misc
Priority: optional
Description: Spanish motivational quotes for Linux phones
 Brioluz shows 6524 Spanish motivational quotes in 36 categories over background
 pictures, with favourites, your own quotes, search, colour themes, quote cards to
 share, and daily reminders that open the app on their quote.
CONTROL

deb=$out/brioluz_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "deb: $deb ($(du -h "$deb" | cut -f1))"
