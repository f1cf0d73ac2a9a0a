#!/usr/bin/env bash
# Starts or stops the vsftpd servers that the FTP client tests and the FTP benchmark talk to, on
# 127.0.0.1 only.
#
# The login is kept inside its folder: each server shuts its anonymous login into a jail of its own
# (vsftpd's chroot), a folder that takes no writes and holds only the site folder, as "site". vsftpd
# refuses a jail whose top the login could write, and the login writes as the user who starts the
# servers (so that the tests may read, change and delete what it wrote, and it what they wrote), which
# for root is every folder; so each server runs in a mount namespace of its own in which its jail and
# vsftpd's empty folder are mounted read-only and the site folder is mounted, writable, on the jail's
# "site". The login starts at the top of the jail: it enters "site" first. Outside the jail it reaches
# nothing: "CWD /" and "CWD .." stop at the jail's top, and no other folder of the machine is there.
# That takes root (a mount namespace, and vsftpd's chroot and change of user); where the servers cannot be
# confined so, none is started, ftp.env says why in FOLIVEX_FTP_SKIP, and the tests skip.
#
#   scripts/start-ftp-server.sh start STATE_DIR   three servers over one site folder: one at full speed,
#                                                 one that sends and takes data slowly, and one that
#                                                 refuses every write; and one over a site folder of its
#                                                 own that stores new files but renames, deletes and
#                                                 overwrites nothing
#   scripts/start-ftp-server.sh stop STATE_DIR    stops them again
#
# "start" writes STATE_DIR/ftp.env with the variables the tests read:
#   FOLIVEX_FTP_PORT       control port of the full-speed server
#   FOLIVEX_FTP_SLOW_PORT  control port of the slow server (FOLIVEX_FTP_SLOW_RATE bytes a second)
#   FOLIVEX_FTP_READONLY_PORT  control port of the server without write permission
#   FOLIVEX_FTP_NORENAME_PORT, FOLIVEX_FTP_NORENAME_ROOT  the server that only stores new files, its folder
#   FOLIVEX_FTP_USER, FOLIVEX_FTP_PASSWORD  the login (anonymous: USER is answered with 331, then PASS)
#   FOLIVEX_FTP_ROOT       the site folder on disk (writable: upload, make and remove directories,
#                          delete, rename)
#   FOLIVEX_FTP_SITE_DIR   the site folder as the login names it ("site", below the login's start
#                          directory, the top of its jail, which takes no writes); the same on every server
#   FOLIVEX_FTP_PASV_MIN, FOLIVEX_FTP_PASV_MAX  the ports the servers offer for passive data connections
#   and the lines of scripts/start-proftpd.sh (two proftpd servers, one of which renames nothing)
# Use `set -a; . STATE_DIR/ftp.env; set +a` to run a test binary by hand.
# Without vsftpd, or where the servers cannot be confined (FOLIVEX_FTP_SKIP), the file says so and the
# tests skip.
set -uo pipefail

action=${1:-}
state=${2:-}
if [ -z "$action" ] || [ -z "$state" ]; then
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
fi
slow_rate=262144

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=server-helpers.sh
. "$here/scripts/server-helpers.sh"

stop() {
  stop_pidfiles "$state/vsftpd-*.pid" group
  "$here/scripts/start-proftpd.sh" stop "$state"
}

# Writes the configuration of one server; $5 is its rate limit in bytes a second (0 = none), $7 YES or NO
# for whether it takes writes, $8 YES or NO for whether it renames, deletes and overwrites (as $7 when not
# given). The login is kept inside the jail $state/jail-$6 (see the top of this file).
write_conf() {
  local conf=$1 port=$2 pasv_min=$3 pasv_max=$4 rate=$5 name=$6 write=${7:-YES} other=${8:-${7:-YES}}
  cat > "$conf" <<EOF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
seccomp_sandbox=NO
anonymous_enable=YES
no_anon_password=NO
anon_root=$state/jail-$name
ftp_username=$(id -un)
nopriv_user=$(id -un)
local_enable=NO
write_enable=$write
anon_upload_enable=YES
anon_mkdir_write_enable=$write
anon_other_write_enable=$other
anon_world_readable_only=NO
anon_umask=022
anon_max_rate=$rate
secure_chroot_dir=$state/empty
pasv_enable=YES
pasv_min_port=$pasv_min
pasv_max_port=$pasv_max
port_enable=YES
connect_from_port_20=NO
max_clients=0
max_per_ip=0
idle_session_timeout=600
data_connection_timeout=300
ftpd_banner=Folivex test server ($name)
xferlog_enable=YES
vsftpd_log_file=$state/vsftpd-$name.log
EOF
}

# Runs vsftpd with the configuration $1 in a mount namespace of its own (unshare) in which the jail $2 and
# vsftpd's empty folder are read-only and the site folder $3 is mounted, writable, on the jail's "site".
# The mounts end with the server. Run it in the background: the process becomes the server, leading a
# session of its own, so that its pid stops it and its session processes.
jailed_vsftpd() {
  # shellcheck disable=SC2016
  exec setsid unshare --mount --propagation private bash -c '
    set -e
    for d in "$2" "$4"; do mount --bind "$d" "$d"; mount -o remount,bind,ro "$d"; done
    mount --bind "$3" "$2/site"
    exec vsftpd "$1"' jailed-vsftpd "$1" "$2" "$3" "$state/empty"
}

# Starts one server; prints its control port.
start_one() {
  local name=$1 rate=$2 write=${3:-YES} other=${4:-${3:-YES}} root=${5:-$state/site} port conf pid
  rm -rf "$state/jail-$name"
  mkdir -p "$state/jail-$name/site"
  chmod 555 "$state/jail-$name"
  for _ in $(seq 1 10); do
    port=$(random_port) || return 1
    conf=$state/vsftpd-$name.conf
    write_conf "$conf" "$port" "$pasv_min" "$pasv_max" "$rate" "$name" "$write" "$other"
    jailed_vsftpd "$conf" "$state/jail-$name" "$root" </dev/null >>"$state/vsftpd-$name.out" 2>&1 &
    pid=$!
    echo "$pid" > "$state/vsftpd-$name.pid"
    if wait_listening "$port" "$pid"; then echo "$port"; return 0; fi
    stop_pidfiles "$state/vsftpd-$name.pid" group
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
    env=$state/ftp.env
    if ! command -v vsftpd >/dev/null 2>&1 && [ -x /usr/sbin/vsftpd ]; then PATH=$PATH:/usr/sbin; fi
    if ! command -v vsftpd >/dev/null 2>&1; then
      echo "# vsftpd is not installed (Debian package vsftpd)" > "$env"
      echo "vsftpd not found: the FTP server tests will be skipped" >&2
      "$here/scripts/start-proftpd.sh" start "$state" >> "$env"
      exit 0
    fi
    # The login is kept inside its folder, which takes root here (see the top of this file); never start
    # a server whose login could write elsewhere.
    why=
    if [ "$(id -u)" != 0 ]; then
      why="the servers need root to keep the anonymous login inside its folder (a chroot in a mount namespace); run the tests as root"
    elif ! unshare --mount --propagation private true 2>/dev/null; then
      why="unshare --mount fails here: the anonymous login cannot be kept inside its folder"
    fi
    if [ -n "$why" ]; then
      env_line FOLIVEX_FTP_SKIP "$why" > "$env"
      echo "vsftpd not started: $why; the FTP server tests will be skipped" >&2
      "$here/scripts/start-proftpd.sh" start "$state" >> "$env"
      exit 0
    fi
    rm -rf "$state/site" "$state/norename-site"
    mkdir -p "$state/site" "$state/norename-site" "$state/empty"
    chmod 777 "$state/site" "$state/norename-site"
    # A passive range of its own per start, so that servers of several runs on one machine seldom meet.
    pasv_min=$((20000 + RANDOM % 40000))
    pasv_max=$((pasv_min + 199))
    fast=$(start_one fast 0) || { echo "vsftpd (full speed) did not start" >&2; cat "$state"/vsftpd-fast.* >&2; exit 1; }
    slow=$(start_one slow "$slow_rate") || { echo "vsftpd (slow) did not start" >&2; cat "$state"/vsftpd-slow.* >&2; stop; exit 1; }
    readonly_port=$(start_one readonly 0 NO) || { echo "vsftpd (read-only) did not start" >&2; cat "$state"/vsftpd-readonly.* >&2; stop; exit 1; }
    norename=$(start_one norename 0 YES NO "$state/norename-site") || { echo "vsftpd (no rename) did not start" >&2; cat "$state"/vsftpd-norename.* >&2; stop; exit 1; }
    {
      env_line FOLIVEX_FTP_PORT "$fast"
      env_line FOLIVEX_FTP_SLOW_PORT "$slow"
      env_line FOLIVEX_FTP_SLOW_RATE "$slow_rate"
      env_line FOLIVEX_FTP_READONLY_PORT "$readonly_port"
      env_line FOLIVEX_FTP_NORENAME_PORT "$norename"
      env_line FOLIVEX_FTP_NORENAME_ROOT "$state/norename-site"
      env_line FOLIVEX_FTP_USER "anonymous"
      env_line FOLIVEX_FTP_PASSWORD "folivex@example.com"
      env_line FOLIVEX_FTP_ROOT "$state/site"
      env_line FOLIVEX_FTP_SITE_DIR "site"
      env_line FOLIVEX_FTP_PASV_MIN "$pasv_min"
      env_line FOLIVEX_FTP_PASV_MAX "$pasv_max"
    } > "$env"
    "$here/scripts/start-proftpd.sh" start "$state" >> "$env"
    cat "$env"
    exit 0
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
