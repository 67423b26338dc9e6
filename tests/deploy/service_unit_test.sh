#!/usr/bin/env bash
# deploy/tamreen-server.service, byte for byte as shipped, checked by systemd itself in a
# root of its own (the system's units, the built server at the unit's path), then held
# to what the README says of it.
#   service_unit_test.sh SOURCE_DIR SERVER_BINARY
set -euo pipefail
source_dir=$1 server=$2
unit=$source_dir/deploy/tamreen-server.service
readme=$source_dir/README.md
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v systemd-analyze >/dev/null || { echo "systemd-analyze is not installed (Debian package systemd)"; exit 77; }
[[ -d /usr/lib/systemd/system ]] || { echo "no /usr/lib/systemd/system to verify against"; exit 77; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/usr/lib/systemd" "$root/usr/bin" "$root/etc/systemd/system"
cp -a /usr/lib/systemd/system "$root/usr/lib/systemd/"
cp "$server" "$root/usr/bin/tamreen-server"
cp "$unit" "$root/etc/systemd/system/tamreen-server.service"
cmp -s "$unit" "$root/etc/systemd/system/tamreen-server.service" || fail "the unit was not copied whole"

# verify passes a misspelt key with a warning only: any word from it fails the test.
report=$(systemd-analyze verify --man=no --root="$root" tamreen-server.service 2>&1) ||
  fail "systemd-analyze verify: $report"
[[ -z $report ]] || fail "systemd-analyze verify has something to say: $report"

# systemd's reading of the sandbox, as `systemd-analyze security` rates it.
security=$(systemd-analyze security --offline=yes --root="$root" --json=short tamreen-server.service) ||
  fail "systemd-analyze security failed"
python3 - "$security" <<'PY' || fail "the sandbox is not what the README says"
import json, sys
checks = {c["name"]: c["set"] for c in json.loads(sys.argv[1])}
# Read-only system, no home folders, no privileges, a user of its own, no raw or
# netlink sockets, the system-service calls only.
confined = ["ProtectSystem=", "ProtectHome=", "NoNewPrivileges=", "PrivateTmp=", "User=/DynamicUser=",
            "CapabilityBoundingSet=~CAP_SYS_ADMIN", "CapabilityBoundingSet=~CAP_NET_ADMIN",
            "RestrictAddressFamilies=~AF_PACKET", "RestrictAddressFamilies=~AF_NETLINK",
            "RestrictAddressFamilies=~…", "SystemCallFilter=~@privileged", "SystemCallFilter=~@mount",
            "MemoryDenyWriteExecute="]
bad = [c for c in confined if checks.get(c) is not True]
# The server listens on Internet sockets: those must stay open to it.
if checks.get("RestrictAddressFamilies=~AF_(INET|INET6)") is not False:
    bad.append("AF_INET and AF_INET6 allowed")
for c in bad:
    print(f"not so: {c}", file=sys.stderr)
sys.exit(1 if bad else 0)
PY
exposure=$(systemd-analyze security --offline=yes --root="$root" tamreen-server.service |
  sed -n 's/.*Overall exposure level for tamreen-server.service: \([0-9.]*\).*/\1/p')
promised=$(grep -o 'systemd-analyze security` exposure [0-9.]*' "$readme" | grep -o '[0-9.]*$' || true)
[[ -n $exposure && -n $promised ]] || fail "exposure '$exposure', README's figure '$promised'"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) <= float(sys.argv[2]) else 1)" "$exposure" "$promised" ||
  fail "exposure $exposure, the README promises $promised"

# The rest of the README's account, read from the file (the last assignment of a key wins).
value() { sed -n "s/^$1=//p" "$unit" | tail -1; }
[[ $(value User) == tamreen-server && $(value Group) == tamreen-server ]] || fail "not run as the user tamreen-server"
# The database: the school's file in the state folder unless the conffile names another.
[[ $(value ExecStart) == '/usr/bin/tamreen-server serve --db ${TAMREEN_SERVER_DB} '* ]] ||
  fail "ExecStart: $(value ExecStart)"
[[ $(value Environment) == TAMREEN_SERVER_DB=/var/lib/tamreen-server/tamreen.db ]] ||
  fail "the default database: $(value Environment)"
[[ $(value StateDirectory) == tamreen-server ]] || fail "the database's folder is not the state folder"
[[ $(value EnvironmentFile) == "-/etc/tamreen-server/tamreen-server.conf" ]] || fail "EnvironmentFile: $(value EnvironmentFile)"
[[ $(value Restart) == on-failure ]] || fail "Restart: $(value Restart)"
[[ $(value KillSignal) == SIGTERM ]] || fail "KillSignal: $(value KillSignal)"
# The serve options the service starts with: this machine only, until changed.
options=$(source "$source_dir/deploy/tamreen-server.conf"; echo "$TAMREEN_SERVER_OPTIONS")
[[ $options == "--listen 127.0.0.1:8080" ]] || fail "the shipped serve options: $options"
echo "service unit: ok (exposure $exposure)"
