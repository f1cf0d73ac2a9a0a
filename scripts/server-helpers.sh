# Helpers of the scripts that start and stop the test servers (sourced, not run).

# True when nothing listens on the port of 127.0.0.1.
port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Prints a free port between 20000 and 59999.
random_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 40000))
    if port_free "$p"; then echo "$p"; return 0; fi
  done
  return 1
}

# True while the process runs; one that ended and waits only to be reaped (a server whose parent is gone
# belongs to init, which may never reap it) has stopped.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  case "$state" in Z*|"") return 1 ;; esac
  return 0
}

# Stops the servers whose pid files match the pattern and removes the files. Only the last part of the
# pattern is a pattern; the folder is taken as it stands, spaces and all. With "group" the whole process
# group of each server goes (a server that leads its group takes its session processes along).
stop_pidfiles() {
  local pattern=$1 how=${2:-} pidfile pid
  for pidfile in "${pattern%/*}"/${pattern##*/}; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile" 2>/dev/null)
    if [ -n "$pid" ] && running "$pid"; then
      if [ "$how" = group ]; then kill -- -"$pid" 2>/dev/null || kill "$pid" 2>/dev/null; else kill "$pid" 2>/dev/null; fi
      for _ in $(seq 1 50); do running "$pid" || break; sleep 0.1; done
      if [ "$how" = group ]; then kill -9 -- -"$pid" 2>/dev/null || true; else kill -9 "$pid" 2>/dev/null || true; fi
    fi
    rm -f "$pidfile"
  done
}

# Waits up to five seconds for a server just started to listen on the port of 127.0.0.1; false when it did
# not, or when its process (the pid, where given) ended first.
wait_listening() {
  local port=$1 pid=${2:-}
  for _ in $(seq 1 50); do
    if ! port_free "$port"; then return 0; fi
    if [ -n "$pid" ]; then kill -0 "$pid" 2>/dev/null || return 1; fi
    sleep 0.1
  done
  return 1
}

# Prints the line NAME='VALUE' of an ftp.env file: quoted, so that `. ftp.env` takes a value with blanks,
# quotes or semicolons as it stands (a quote within is written '\''). The tests' reader undoes the same.
env_line() {
  local value=${2//\'/\'\\\'\'}
  printf "%s='%s'\n" "$1" "$value"
}
