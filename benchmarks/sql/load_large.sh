#!/usr/bin/env bash
# Starts a private MariaDB holding the scale data set and prints how to reach it.
#
#   benchmarks/sql/load_large.sh DIR PORT
#
# DIR holds the server's data, socket (DIR/mysqld.sock) and log; keep its path
# short (the socket path has a length limit). The server listens on
# 127.0.0.1:PORT. Database qz_bench gets sql/schema.sql, sql/demo.sql and
# seed_large.sql; user qz_bench, password qz_bench, from 127.0.0.1 and
# localhost.
#
# Idempotent: a running server is reused, and the load is skipped when
# DIR/qz_bench.loaded records a load of the same files and sizes and the data
# is there. Loading takes a few minutes (see README.md).
#
# Sizes other than the defaults of seed_large.sql:
#   QZ_BENCH_CLIENTES, QZ_BENCH_SERVICOS, QZ_BENCH_BOLETOS, QZ_BENCH_EXIGENCIAS,
#   QZ_BENCH_PREFEITURA
# QZ_BENCH_BUFFER_POOL (default 1G) is given to the server as its InnoDB buffer
# pool, so that the whole data set (about 550 MB) stays in memory as on a
# production server; "keep" leaves the pool as the server started it.
#
# Stop the server with:  source scripts/lib.sh; db_stop DIR
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 DIR PORT" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/lib.sh
source "$here/../../scripts/lib.sh"

dir="$1"
port="$2"
name=qz_bench
user=qz_bench
pass=qz_bench

if ! command -v mariadbd >/dev/null || ! command -v mariadb >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    log "the MariaDB server and client are missing: install mariadb-server and mariadb-client"
    exit 1
  fi
  log "installing mariadb-server and mariadb-client"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq --no-install-recommends mariadb-server mariadb-client </dev/null >/dev/null
fi

mkdir -p "$dir/tmp"
dir="$(cd "$dir" && pwd)"
# The server's temporary tables go to DIR/tmp rather than the shared /tmp,
# where other servers and clean-ups come and go (the server takes TMPDIR when
# no tmpdir is configured).
TMPDIR="$dir/tmp" db_start "$dir" "$port"
actual_port="$(db_sql "$dir" -N -e 'SELECT @@port')"
if [ "$actual_port" != "$port" ]; then
  log "a server was already running in $dir on port $actual_port; using it"
fi

pool="${QZ_BENCH_BUFFER_POOL:-1G}"
if [ "$pool" != keep ]; then
  db_sql "$dir" -e "SET GLOBAL innodb_buffer_pool_size = $(numfmt --from=iec "$pool")"
fi

sizes=""
add_size() { # variable of seed_large.sql, environment variable
  local value="${!2:-}"
  if [ -n "$value" ]; then
    [[ "$value" =~ ^[0-9]+$ ]] || { log "$2 must be a number"; exit 2; }
    sizes+="SET @$1 = $value; "
  fi
}
add_size n_clientes QZ_BENCH_CLIENTES
add_size n_servicos QZ_BENCH_SERVICOS
add_size n_boletos QZ_BENCH_BOLETOS
add_size n_exigencias QZ_BENCH_EXIGENCIAS
add_size n_prefeitura QZ_BENCH_PREFEITURA

stamp="$(cat "$ROOT/sql/schema.sql" "$ROOT/sql/demo.sql" "$here/seed_large.sql" <(printf '%s' "$sizes") | sha256sum | cut -d' ' -f1)"
marker="$dir/$name.loaded"

loaded() {
  [ -f "$marker" ] && [ "$(head -n1 "$marker")" = "$stamp" ] || return 1
  local rows
  rows="$(db_sql "$dir" -N -e "SELECT COUNT(*) FROM \`$name\`.servico_boleto" 2>/dev/null)" || return 1
  [ "${rows:-0}" -gt 1000 ]
}

if loaded; then
  log "database $name already loaded ($(sed -n 2p "$marker")); nothing to do"
else
  rm -f "$marker"
  log "loading schema and demo data into $name"
  db_create "$dir" "$name" "$user" "$pass"
  log "generating the scale data set (a few minutes)"
  start=$(date +%s%N)
  { printf '%s\n' "$sizes"; cat "$here/seed_large.sql"; } | db_sql "$dir" "$name" >/dev/null
  end=$(date +%s%N)
  seconds=$(( (end - start) / 1000000000 ))
  log "data set generated in ${seconds} s"
  printf '%s\nloaded %s, seed in %s s%s\n' "$stamp" "$(date -u '+%Y-%m-%d %H:%M UTC')" "$seconds" \
    "${sizes:+ ($sizes)}" >"$marker"
fi

counts="$(db_sql "$dir" "$name" -N -e "SELECT CONCAT_WS(' ',
  (SELECT COUNT(*) FROM cliente), 'cliente,', (SELECT COUNT(*) FROM servico), 'servico,',
  (SELECT COUNT(*) FROM servico_boleto), 'servico_boleto,', (SELECT COUNT(*) FROM servico_exisgencia),
  'servico_exisgencia,', (SELECT COUNT(*) FROM prefeitura), 'prefeitura')")"

cat <<INFO
Scale data set ready: $counts
  host      127.0.0.1
  port      $actual_port
  socket    $dir/mysqld.sock
  database  $name
  user      $user
  password  $pass
  client    mariadb --no-defaults -h127.0.0.1 -P$actual_port -u$user -p$pass $name
  stop      source $ROOT/scripts/lib.sh; db_stop $dir
INFO
