#!/bin/sh
# A throwaway PostgreSQL cluster for the tests of the parts database over a server.
#
#   postgres-test-cluster.sh start STATE_DIR   initdb + pg_ctl start in a new temporary folder
#   postgres-test-cluster.sh stop STATE_DIR    stops the cluster and removes its folder
#
# The cluster listens on 127.0.0.1 only, on a free port, with its socket in its own folder, and
# trusts only loopback and socket connections (superuser "talmiro", no password). start writes
# STATE_DIR/state: "url postgresql://..." when the cluster runs, or "skip REASON" when PostgreSQL
# cannot be found; the tests skip their server cases on the latter. start always exits 0 after
# writing the state, and cleans up whatever it made when the cluster does not come up.
set -u

action=${1:-}
state_dir=${2:-}
[ -n "$action" ] && [ -n "$state_dir" ] || { echo "usage: $0 start|stop STATE_DIR" >&2; exit 2; }
state="$state_dir/state"
folder_file="$state_dir/folder"

# Runs a PostgreSQL program as the cluster's owner: the servers refuse to run as root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$owner" --regid="$owner_group" --clear-groups -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  [ -f "$folder_file" ] || return 0
  folder=$(cat "$folder_file")
  if [ -d "$folder/data" ] && [ -n "${bin:-}" ]; then
    as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  elif [ -f "$folder/data/postmaster.pid" ]; then
    kill -QUIT "$(head -n 1 "$folder/data/postmaster.pid")" 2>/dev/null || true
  fi
  case "$folder" in
    */talmiro-pg.*) rm -rf "$folder" ;;
  esac
  rm -f "$folder_file"
}

skip() {
  echo "skip $1" >"$state"
  echo "PostgreSQL test cluster not started: $1"
  exit 0
}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
owner=$(id -u)
owner_group=$(id -g)
if [ "$(id -u)" -eq 0 ]; then
  if id postgres >/dev/null 2>&1; then
    owner=$(id -u postgres)
    owner_group=$(id -g postgres)
  else
    owner=$(id -u nobody)
    owner_group=$(id -g nobody)
  fi
fi

case "$action" in
  stop)
    stop_cluster
    rm -f "$state"
    exit 0
    ;;
  start) ;;
  *) echo "usage: $0 start|stop STATE_DIR" >&2; exit 2 ;;
esac

mkdir -p "$state_dir"
# A cluster left by an interrupted run goes first.
stop_cluster
rm -f "$state"
[ -n "$bin" ] && [ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ] ||
  skip "initdb and pg_ctl were not found under /usr/lib/postgresql/*/bin (Debian package postgresql)"
if [ "$(id -u)" -eq 0 ] && ! command -v setpriv >/dev/null 2>&1; then
  skip "running as root and setpriv is missing to start the server as another user"
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/talmiro-pg.XXXXXX") || skip "no temporary folder"
echo "$folder" >"$folder_file"
trap 'stop_cluster; echo "skip the PostgreSQL test cluster did not start" >"$state"' INT TERM
chown "$owner:$owner_group" "$folder"
chmod 700 "$folder"

if ! as_owner "$bin/initdb" -D "$folder/data" -U talmiro --auth=trust --encoding=UTF8 --locale=C.UTF-8 \
    --no-sync >"$folder/initdb.log" 2>&1; then
  cat "$folder/initdb.log"
  stop_cluster
  skip "initdb failed"
fi
cat >"$folder/data/pg_hba.conf" <<EOF
local all all trust
host all all 127.0.0.1/32 trust
EOF

# A random free port: another build on the machine may be starting its own cluster right now.
tries=0
while :; do
  port=$((20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000))
  if as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 -s start \
      -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$folder -c fsync=off -c max_connections=200" \
      >/dev/null 2>&1; then
    break
  fi
  tries=$((tries + 1))
  if [ "$tries" -ge 8 ]; then
    cat "$folder/server.log" 2>/dev/null
    stop_cluster
    skip "the server did not start (see its log above)"
  fi
done
echo "url postgresql://talmiro@127.0.0.1:$port/postgres" >"$state"
echo "PostgreSQL test cluster on 127.0.0.1:$port in $folder"
