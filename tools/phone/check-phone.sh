#!/usr/bin/env bash
# The Linux-phone checks that need more than a unit test (make check-phone):
#   1. the arm64 program under qemu-user takes the same headless screenshot as the x86-64 one;
#   2. the phone program in a headless sway, run as an unprivileged user, answers real Wayland input
#      (tap a category, step a quote, back), with grim screenshots;
#   3. a past-due reminder goes out exactly once through the companion (brioluz --deliver-due) to a
#      notification server (mako) on a private session bus, and invoking its default action opens the
#      app on the reminder's quote;
#      a second start hands its notification to the running app;
#   4. the .deb unpacks into a scratch root with its files where the desktop entry says.
# Usage: tools/phone/check-phone.sh BUILD ARM64_BUILD DEB_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:?build dir}")
arm=$(realpath "${2:?arm64 build dir}")
debs=$(realpath "${3:?deb dir}")
sysroot=${SYSROOT:-$build/sysroot-arm64}
# Pixels that may differ between the arm64 and the x86-64 screenshot (0: the same picture).
tolerance=${PIXEL_TOLERANCE:-0}
work=$(mktemp -d /tmp/brioluz-check-phone.XXXXXX)
chmod 755 "$work"
failures=0
passed=0

pass() { echo "check-phone: ok: $*"; passed=$((passed + 1)); }
fail() { echo "check-phone: FAILED: $*"; failures=$((failures + 1)); }
diffpng() { "$build/brioluz-png-diff" "$@"; }

# 1. qemu-user screenshot against the native one.
shot_args=(--headless --device iphone --clock 2026-01-15T09:00 --seed 7 --wait 4000 --reset)
"$build/brioluz" "${shot_args[@]}" --home "$work/x86-home" --screenshot "$work/x86.png" 2>"$work/x86.log"
start=$(date +%s.%N)
qemu-aarch64-static -L "$sysroot" "$arm/brioluz" "${shot_args[@]}" --home "$work/arm-home" \
    --screenshot "$work/arm64.png" 2>"$work/arm64.log"
qemu_status=$?
seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
if [ $qemu_status -eq 0 ] && diffpng "$work/x86.png" "$work/arm64.png" "$tolerance"; then
    pass "arm64 screenshot under qemu equals the x86-64 one (tolerance $tolerance pixels, ${seconds}s under qemu)"
else
    fail "arm64 screenshot under qemu (see $work/arm64.log)"
fi

# 2 and 3 run in one headless sway session as an unprivileged user, with its own session bus.
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    user=brioluz-check
    id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
fi
session=$work/session
mkdir -p "$session"
chmod 777 "$session"
cat > "$session/sway.config" <<SWAY
output HEADLESS-1 resolution 720x1440 scale 2
default_border none
SWAY
# The reminder the companion must deliver: one past due, one for tomorrow.
now=$(date +%s)
cat > "$session/notifications.json" <<JSON
{"nextId": 3, "pending": [
  {"id": 1, "dueAt": $((now - 120)), "alert": "Una frase de prueba para el recordatorio",
   "custom": {"type": 3, "id": 42, "category": "Brioluz"}},
  {"id": 2, "dueAt": $((now + 86400)), "alert": "Mañana", "custom": {"type": 3, "id": 7, "category": "Brioluz"}}]}
JSON
cat > "$session/run.sh" <<'SESSION'
set -u
s=$1 build=$2
cd "$s" && ulimit -c unlimited
export HOME=$s/home XDG_RUNTIME_DIR=$s/run
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman XDG_CURRENT_DESKTOP=sway
sway -c "$s/sway.config" >"$s/sway.log" 2>&1 &
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && break; sleep 0.1; done
export WAYLAND_DISPLAY=wayland-1
tap() { "$build/brioluz-pointer" 360 720 "$@"; sleep 1.5; }
# A phone's on-screen keyboard is always there; a keyboard that comes and goes with each key would take the
# window's focus with it.
wtype -s 110000 -k Shift_L &
keyboard=$!
sleep 0.5

"$build/brioluz-phone" >"$s/app.log" 2>&1 &
app=$!
sleep 5; grim "$s/home.png"
tap tap 95 537; grim "$s/viewer.png"       # the row "Amor"
tap tap 307 517; grim "$s/next.png"        # the next-quote arrow
wtype -k Escape; sleep 1.5; grim "$s/back.png"
kill $app; wait $app 2>/dev/null
# SDL 2.26 can crash on the keymap of wtype's keyboard when a program starts with it present.
kill $keyboard

mako >"$s/mako.log" 2>&1 &
sleep 1
dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" >"$s/notify-calls.log" 2>&1 &
monitor=$!
mkdir -p "$HOME/.local/share/brioluz" && cp "$s/notifications.json" "$HOME/.local/share/brioluz/"
"$build/brioluz-phone" --deliver-due --wait 30 >"$s/companion.log" 2>&1 &
companion=$!
sleep 2
"$build/brioluz-phone" --deliver-due --wait 0 >"$s/companion-again.log" 2>&1
makoctl list >"$s/mako-list.json" 2>&1
grim "$s/shown.png"
makoctl invoke default
sleep 6; grim "$s/tapped.png"; ps -o pid,stat,args -u "$(id -u)" > "$s/ps.txt"
# A second start hands its notification to the running app and leaves.
timeout 10 "$build/brioluz-phone" --notification \
    '{"alert": "Mañana", "custom": {"type": 3, "id": 7, "category": "Brioluz"}}' >"$s/second.log" 2>&1
echo "second start: $?" >>"$s/second.log"
sleep 5; grim "$s/forwarded.png"; ps -o pid,stat,args -u "$(id -u)" > "$s/ps-forwarded.txt"
wait $companion
cp "$HOME/.local/share/brioluz/notifications.json" "$s/pending-after.json"
swaymsg exit >/dev/null 2>&1
# Everything this session started (the app the tap opened, mako, the monitor) is in its process group.
trap '' TERM
kill -TERM 0
SESSION
runuser_cmd=(bash)
[ "$user" != "$(id -un)" ] && runuser_cmd=(runuser -u "$user" -- bash)
timeout 120 "${runuser_cmd[@]}" -c "dbus-run-session -- bash '$session/run.sh' '$session' '$build'"

# Another screen changes most pixels (the viewer over the home list: 92%); the same screen with a row
# still highlighted, under 10%.
same=$((720 * 1440 / 5))
big=$((720 * 1440 / 2))
if [ -s "$session/back.png" ] && ! diffpng "$session/home.png" "$session/viewer.png" "$big" >/dev/null &&
    ! diffpng "$session/viewer.png" "$session/next.png" 2000 >/dev/null &&
    diffpng "$session/home.png" "$session/back.png" "$same" >/dev/null; then
    pass "sway session as $user: a tap opens a category, a tap steps the quote, the back key returns home"
else
    fail "sway session (screenshots and logs in $session)"
fi
shown=$(cat "$session/companion.log" "$session/companion-again.log" 2>/dev/null | grep -c "shown")
if [ "$shown" -eq 1 ] && grep -q "Una frase de prueba" "$session/notify-calls.log" &&
    grep -q '"dueAt"' "$session/pending-after.json" && ! grep -q '"id": 42' "$session/pending-after.json"; then
    pass "the past-due reminder went to the notification server exactly once; tomorrow's still waits"
else
    fail "reminder delivery (shown $shown times; logs in $session)"
fi
if grep -q "tapped; starting the app" "$session/companion.log" &&
    grep -q -- "brioluz-phone --notification" "$session/ps.txt" &&
    ! diffpng "$session/shown.png" "$session/tapped.png" "$big" >/dev/null; then
    pass "invoking the notification's default action opened the app on its quote"
else
    fail "tapped notification (see $session/companion.log and tapped.png)"
fi

if grep -q "second start: 0" "$session/second.log" &&
    [ "$(grep -c "brioluz-phone --notification" "$session/ps-forwarded.txt")" -eq 1 ] &&
    ! diffpng "$session/tapped.png" "$session/forwarded.png" 2000 >/dev/null; then
    pass "a second start handed its notification to the running app and left"
else
    fail "second start (see $session/second.log and forwarded.png)"
fi

# 4. The package's files are where its desktop entry and metadata say.
for deb in "$debs"/brioluz_*.deb; do
    [ -e "$deb" ] || { fail "no package in $debs"; break; }
    scratch=$work/root-$(basename "$deb" .deb)
    dpkg-deb -x "$deb" "$scratch"
    desktop=$scratch/usr/share/applications/com.brioluz.frases.desktop
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    ok=1
    [ -x "$scratch/usr/bin/$exec_name" ] || ok=0
    ls "$scratch"/usr/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 || ok=0
    grep -q "X-Purism-FormFactor=Workstation;Mobile;" "$desktop" || ok=0
    grep -q "<launchable type=\"desktop-id\">com.brioluz.frases.desktop</launchable>" \
        "$scratch/usr/share/metainfo/com.brioluz.frases.metainfo.xml" || ok=0
    service_exec=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$scratch/usr/lib/systemd/user/brioluz-reminders.service")
    [ -x "$scratch$service_exec" ] || ok=0
    [ -e "$scratch/usr/lib/systemd/user/timers.target.wants/brioluz-reminders.timer" ] || ok=0
    [ -s "$scratch/usr/share/brioluz/assets/database/phrases.db" ] || ok=0
    desktop-file-validate "$desktop" || ok=0
    appstreamcli validate --no-net "$scratch/usr/share/metainfo/com.brioluz.frases.metainfo.xml" >/dev/null || ok=0
    if [ $ok -eq 1 ]; then
        pass "$(basename "$deb") ($(du -h "$deb" | cut -f1)) unpacks with its files where the desktop entry says"
    else
        fail "package layout of $(basename "$deb")"
    fi
done

echo "check-phone: $passed passed, $failures failed (work folder $work)"
[ $failures -eq 0 ]
