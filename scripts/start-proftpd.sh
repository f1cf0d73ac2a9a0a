#!/usr/bin/env bash
# Starts or stops the proftpd servers that the upload tests talk to, on 127.0.0.1 only: three servers over
# one site folder of their own, one that renames, one that refuses every rename (RNFR and RNTO denied,
# as some hosts configure it), and one that overwrites nothing (AllowOverwrite off: a store or a rename
# onto an existing name is refused, deletes and other renames are allowed). Called by
# scripts/start-ftp-server.sh.
#
#   scripts/start-proftpd.sh start STATE_DIR   prints the lines for STATE_DIR/ftp.env:
#     FOLIVEX_PROFTPD_PORT           control port of the server that renames
#     FOLIVEX_PROFTPD_NORENAME_PORT  control port of the server that refuses RNFR and RNTO
#     FOLIVEX_PROFTPD_NOOVERWRITE_PORT  control port of the server that overwrites nothing
#     FOLIVEX_PROFTPD_ROOT           the site folder on disk, the anonymous login's start directory
#     FOLIVEX_PROFTPD_PASV_MIN, FOLIVEX_PROFTPD_PASV_MAX  the ports offered for passive data connections
#   or, where proftpd cannot run here, FOLIVEX_PROFTPD_SKIP with the reason (the tests then skip).
#   scripts/start-proftpd.sh stop STATE_DIR    stops them again
#
# Debian's proftpd package takes the place of vsftpd as the system's FTP server, so the program is not
# installed: the package file is fetched with apt-get download and unpacked into STATE_DIR/proftpd-package,
# and the servers run from there with configurations of their own. The libraries it needs come with
# scripts/install-deps.sh. The anonymous login runs as the user nobody, so the servers need root.
set -uo pipefail

action=${1:-}
state=${2:-}
if [ -z "$action" ] || [ -z "$state" ]; then
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
fi

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=server-helpers.sh
. "$here/scripts/server-helpers.sh"

stop() {
  stop_pidfiles "$state/proftpd-*.pid"
}

skip() {
  env_line FOLIVEX_PROFTPD_SKIP "$1"
  echo "proftpd: $1" >&2
  exit 0
}

# The proftpd program: the system's own where one is installed, else the unpacked package's.
find_proftpd() {
  if [ -x /usr/sbin/proftpd ]; then echo /usr/sbin/proftpd; return 0; fi
  local package=$state/proftpd-package
  if [ ! -x "$package/root/usr/sbin/proftpd" ]; then
    rm -rf "$package"
    mkdir -p "$package" || return 1
    chmod 755 "$package"
    if ! (cd "$package" && apt-get download -qq proftpd-core >/dev/null 2>&1); then
      # The package lists may be missing on a fresh machine.
      if [ "$(id -u)" -eq 0 ]; then apt-get update -qq >/dev/null 2>&1; fi
      (cd "$package" && apt-get download -qq proftpd-core >/dev/null 2>&1) || return 1
    fi
    dpkg-deb -x "$package"/proftpd-core_*.deb "$package/root" || return 1
  fi
  echo "$package/root/usr/sbin/proftpd"
}

# Writes the configuration of one server; $3 is "norename" for the server that refuses renames,
# "nooverwrite" for the one that overwrites nothing. Its paths are quoted: proftpd ends a word at a space,
# and the state folder may have spaces.
write_conf() {
  local conf=$1 port=$2 kind=$3 overwrite=on
  [ "$kind" = nooverwrite ] && overwrite=off
  cat > "$conf" <<EOF
ServerType standalone
ServerName "Folivex test server (proftpd $kind)"
DefaultAddress 127.0.0.1
SocketBindTight on
UseIPv6 off
Port $port
PassivePorts $pasv_min $pasv_max
User nobody
Group $group
Umask 022
PidFile "$state/proftpd-$kind.pid"
ScoreboardFile "$state/proftpd-$kind.scoreboard"
DelayTable none
WtmpLog off
UseReverseDNS off
UseFtpUsers off
AuthPAM off
RequireValidShell off
TransferLog none
SystemLog "$state/proftpd-$kind.log"
MaxInstances 200
TimeoutIdle 600
<Anonymous "$site">
  User nobody
  Group $group
  UserAlias anonymous nobody
  RequireValidShell off
  AllowOverwrite $overwrite
  <Limit WRITE>
    AllowAll
  </Limit>
EOF
  if [ "$kind" = norename ]; then
    cat >> "$conf" <<EOF
  <Limit RNFR RNTO>
    DenyAll
  </Limit>
EOF
  fi
  echo "</Anonymous>" >> "$conf"
}

# Starts one server; prints its control port.
start_one() {
  local kind=$1 port conf pid
  for _ in $(seq 1 10); do
    port=$(random_port) || return 1
    conf=$state/proftpd-$kind.conf
    write_conf "$conf" "$port" "$kind"
    "$proftpd" --nodaemon --config "$conf" </dev/null >>"$state/proftpd-$kind.out" 2>&1 &
    pid=$!
    echo "$pid" > "$state/proftpd-$kind.pid"
    if wait_listening "$port" "$pid"; then echo "$port"; return 0; fi
    stop_pidfiles "$state/proftpd-$kind.pid"
  done
  return 1
}

case "$action" in
  stop)
    stop
    exit 0
    ;;
  start)
    mkdir -p "$state"
    stop
    [ "$(id -u)" -eq 0 ] || skip "the servers' anonymous login runs as nobody, which needs root"
    getent passwd nobody >/dev/null || skip "the system has no user nobody"
    group=$(id -gn nobody 2>/dev/null) || skip "the user nobody has no group"
    proftpd=$(find_proftpd) || skip "the Debian package proftpd-core could not be fetched with apt-get download"
    if missing=$(ldd "$proftpd" 2>/dev/null | grep "not found"); then
      skip "libraries of proftpd are missing (scripts/install-deps.sh installs them): $(echo "$missing" | awk '{print $1}' | tr '\n' ' ')"
    fi
    site=$state/proftpd-site
    rm -rf "$site"
    mkdir -p "$site"
    chmod 777 "$site"
    pasv_min=$((20000 + RANDOM % 40000))
    pasv_max=$((pasv_min + 99))
    renaming=$(start_one renaming) || { cat "$state"/proftpd-renaming.{out,log} >&2 2>/dev/null; skip "proftpd did not start"; }
    norename=$(start_one norename) || { stop; cat "$state"/proftpd-norename.{out,log} >&2 2>/dev/null; skip "proftpd did not start"; }
    nooverwrite=$(start_one nooverwrite) || { stop; cat "$state"/proftpd-nooverwrite.{out,log} >&2 2>/dev/null; skip "proftpd did not start"; }
    env_line FOLIVEX_PROFTPD_PORT "$renaming"
    env_line FOLIVEX_PROFTPD_NORENAME_PORT "$norename"
    env_line FOLIVEX_PROFTPD_NOOVERWRITE_PORT "$nooverwrite"
    env_line FOLIVEX_PROFTPD_ROOT "$site"
    env_line FOLIVEX_PROFTPD_PASV_MIN "$pasv_min"
    env_line FOLIVEX_PROFTPD_PASV_MAX "$pasv_max"
    exit 0
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
