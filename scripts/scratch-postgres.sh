#!/usr/bin/env bash
# A throwaway PostgreSQL server for the server's tests and benchmarks: its own cluster in a folder the
# caller gives, listening on 127.0.0.1 only, at a free port, with a random password for one user.
# Run as root, the cluster belongs to and runs as the unprivileged user "nobody".
#
#   scripts/scratch-postgres.sh start FOLDER [--no-fsync]   the connection URL is the last line printed
#   scripts/scratch-postgres.sh stop FOLDER
#
# --no-fsync trades durability of the database server itself for speed (the tests kill our own server,
# never PostgreSQL); benchmarks leave it out.
set -euo pipefail

usage() {
  echo "usage: $0 start FOLDER [--no-fsync] | stop FOLDER" >&2
  exit 2
}
[ $# -ge 2 ] || usage
command=$1
folder=$2
shift 2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
  local fsync=on
  case "${1:-}" in
    --no-fsync) fsync=off ;;
    "") ;;
    *) usage ;;
  esac
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$folder"
    chmod 700 "$folder"
    if ! runuser -u nobody -- test -w "$folder"; then
      echo "the user nobody cannot reach $folder; give a folder under /tmp" >&2
      exit 1
    fi
  fi

  local password
  password=$(head -c 24 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=\n')
  local pwfile="$folder/password"
  (umask 077 && printf '%s\n' "$password" >"$pwfile")
  [ "$(id -u)" -eq 0 ] && chown nobody "$pwfile"
  as_owner "$bindir/initdb" -D "$folder/data" -U gloomhop --pwfile="$pwfile" --auth=scram-sha-256 \
    -E UTF8 --locale=C --no-sync >"$folder/initdb.log" 2>&1 || {
    cat "$folder/initdb.log" >&2
    exit 1
  }
  rm -f "$pwfile"
  cat >>"$folder/data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
max_connections = 300
fsync = $fsync
full_page_writes = $fsync
EOF

  local port tries
  for tries in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" && continue
    if as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -o "-p $port" -w -t 30 start \
      >/dev/null 2>&1; then
      echo "$port" >"$folder/port"
      echo "postgresql://gloomhop:$password@127.0.0.1:$port/postgres"
      return 0
    fi
  done
  echo "PostgreSQL did not start; its log:" >&2
  cat "$folder/server.log" >&2 || true
  exit 1
}

stop() {
  [ -d "$folder/data" ] || return 0
  as_owner "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
}

case "$command" in
  start) start "$@" ;;
  stop) stop ;;
  *) usage ;;
esac
