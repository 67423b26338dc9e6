#!/usr/bin/env bash
# package_test.sh SOURCE-DIR WORK-DIR VERSION
set -euo pipefail
src=$1 work=$2 version=$3
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed: skipped"; exit 77; }

fail() { echo "FAIL: $*" >&2; exit 1; }
server=""
cleanup() { [[ -n $server ]] && kill "$server" 2>/dev/null || true; }
trap cleanup EXIT

rm -rf "$work/dist" "$work/root" "$work/state"
mkdir -p "$work"
"$src/tools/package.sh" --build-dir "$work/build" --out "$work/dist"

client=$work/dist/tamreen_${version}_amd64.deb
service=$work/dist/tamreen-server_${version}_amd64.deb
[[ -f $client && -f $service ]] || fail "expected $client and $service; got: $(ls "$work/dist")"

# What each package holds.
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|'; }
expect_files() {
  local deb=$1; shift
  local listing; listing=$(contents "$deb")
  for f in "$@"; do grep -qxF "$f" <<<"$listing" || fail "$(basename "$deb") lacks $f"; done
}
expect_files "$client" /usr/bin/tamreen /usr/share/tamreen/مهارات4.mdb /usr/share/tamreen/مهارات.mdb \
  /usr/share/tamreen/settings.ini /usr/share/applications/org.tamreen.tamreen.desktop \
  /usr/share/metainfo/org.tamreen.tamreen.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.tamreen.tamreen.svg /usr/share/man/man1/tamreen.1.gz \
  /usr/share/doc/tamreen/copyright
expect_files "$service" /usr/bin/tamreen-server /usr/share/man/man1/tamreen-server.1.gz \
  /lib/systemd/system/tamreen-server.service /etc/tamreen-server/tamreen-server.conf \
  /usr/share/doc/tamreen-server/copyright
# Dependencies found by dpkg-shlibdeps, not written by hand.
dpkg-deb -f "$client" Depends | grep -q "libqt6widgets6" || fail "the program's Depends lack Qt"
dpkg-deb -f "$service" Depends | grep -q "libsqlite3-0" || fail "the server's Depends lack SQLite"
dpkg-deb -f "$service" Depends | grep -q "libqt6widgets6" && fail "the server depends on Qt Widgets"
dpkg-deb --ctrl-tarfile "$service" | tar -t | grep -q "conffiles" || fail "the server's settings are no conffile"
# The settings may hold PGPASSWORD: never readable by every user, from the unpacking
# on; the postinst hands them to the service's group once that exists.
conf_mode=$(dpkg-deb -c "$service" | awk '$6 == "./etc/tamreen-server/tamreen-server.conf" {print $1}')
[[ $conf_mode == "-rw-r-----" ]] || fail "the settings file is $conf_mode, not -rw-r-----"
postinst=$(dpkg-deb --ctrl-tarfile "$service" | tar -xO ./postinst)
grep -q 'chown root:tamreen-server "$conf"' <<<"$postinst" || fail "the postinst gives the settings no group"

root=$work/root
dpkg-deb -x "$client" "$root"
dpkg-deb -x "$service" "$root"

# Both programs tell the version of the build, without a screen.
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tamreen" --version) == "tamreen $version" ]] ||
  fail "tamreen --version: $("$root/usr/bin/tamreen" --version 2>&1)"
[[ $("$root/usr/bin/tamreen-server" --version) == "tamreen-server $version" ]] ||
  fail "tamreen-server --version: $("$root/usr/bin/tamreen-server" --version 2>&1)"
env -u DISPLAY "$root/usr/bin/tamreen" --help | grep -q -- "--open <HALF:POSITION>" || fail "tamreen --help"

# The service's ExecStart line, run by hand with the unpacked binary, a state folder
# of its own and a free port in place of the configured one.
unit=$root/lib/systemd/system/tamreen-server.service
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
[[ -n $exec_start ]] || fail "no ExecStart in the unit"
grep -Eq '^RestrictAddressFamilies=.*AF_UNIX' "$unit" || fail "the unit forbids PostgreSQL's local socket"
# The database as systemd gives it: the unit's default, unless the settings name one.
db=$(sed -n 's/^Environment=TAMREEN_SERVER_DB=//p' "$unit")
# shellcheck disable=SC1091
options=$(source "$root/etc/tamreen-server/tamreen-server.conf"; echo "$TAMREEN_SERVER_OPTIONS")
# shellcheck disable=SC1091
db=$(TAMREEN_SERVER_DB=$db; source "$root/etc/tamreen-server/tamreen-server.conf"; echo "$TAMREEN_SERVER_DB")
[[ $db == /var/lib/tamreen-server/* ]] || fail "the service's database is $db"
[[ $options == *"--listen "* ]] || fail "the settings give no --listen: $options"
options=$(sed -E 's/--listen [^ ]+/--listen 127.0.0.1:0/' <<<"$options")
mkdir -p "$work/state"
line=${exec_start//\/usr\/bin\//$root/usr/bin/}
line=${line//\$\{TAMREEN_SERVER_DB\}/${db//\/var\/lib\/tamreen-server/$work/state}}
line=${line//\$TAMREEN_SERVER_OPTIONS/$options --port-file $work/state/port}
read -r -a command <<<"$line"
"$root/usr/bin/tamreen-server" set-message --db "$work/state/tamreen.db" "مرحبا من الحزمة"
"${command[@]}" >"$work/state/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do [[ -s $work/state/port ]] && break; sleep 0.1; done
[[ -s $work/state/port ]] || fail "the service's command did not start: $(cat "$work/state/server.log")"
answer=$(curl -fsS "http://127.0.0.1:$(cat "$work/state/port")/aaxx/msg.php?&st_na=msg")
[[ $answer == "مرحبا من الحزمة" ]] || fail "msg.php answered: $answer"
# SIGTERM, as systemd stops it: a clean end.
kill -TERM "$server"
status=0
wait "$server" || status=$?
server=""
[[ $status -eq 0 ]] || fail "the server ended with $status on SIGTERM"

# The checkers of the formats, where the machine has them.
if command -v systemd-analyze >/dev/null; then
  # verify looks for the binary at the unit's own path: point it into the root.
  sed "s|/usr/bin/tamreen-server|$root/usr/bin/tamreen-server|" "$unit" >"$work/tamreen-server.service"
  systemd-analyze verify --man=no "$work/tamreen-server.service" || fail "systemd-analyze verify"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.tamreen.tamreen.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.tamreen.tamreen.metainfo.xml" || fail "metainfo"
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$client" "$service" || fail "lintian"
fi
echo "package round trip: ok"
