# Common settings of the project's scripts (sourced, not run).
TARNIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
: "${TARNIK_DB_DIR:=$TARNIK_ROOT/.tarnik/server}"
: "${TARNIK_BUILD_DIR:=$TARNIK_ROOT/build}"
export TARNIK_ROOT TARNIK_DB_DIR TARNIK_BUILD_DIR

# A unix socket path may hold at most 107 bytes (Polish letters take two);
# long clone paths fall back to a folder of this OS user in /tmp that only
# this user may open (scripts/dbserver makes it with mode 0700).
tarnik_socket() {
  if [ -n "${TARNIK_DB_SOCKET:-}" ]; then echo "$TARNIK_DB_SOCKET"; return; fi
  local s="$TARNIK_DB_DIR/mysqld.sock"
  if [ "$(printf '%s' "$s" | wc -c)" -gt 100 ]; then
    s="/tmp/tarnik-$(id -u)-$(printf '%s' "$TARNIK_DB_DIR" | md5sum | cut -c1-12)/mysqld.sock"
  fi
  echo "$s"
}

# Configures a build folder (Ninja, RelWithDebInfo) with the given options.
# A folder configured before keeps its own settings, so that an edit
# recompiles its own file. A new folder (a fresh clone, CI) is built from
# nothing once: it compiles each folder in unity batches, about half the CPU
# of file by file, with line tables for debug information (a failing test's
# backtrace still names files and lines); options given override these.
tarnik_configure() {
  local dir="$1"
  shift
  local cold=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cold=(-DTARNIK_UNITY_LIBS=ON -DTARNIK_UNITY_TESTS=ON -DTARNIK_DEBUG_INFO=lines)
  fi
  cmake -S "$TARNIK_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${cold[@]+"${cold[@]}"} "$@" >/dev/null
}

# The private server's administrator: its root account for the OS root, an
# account of the OS user's name otherwise; both are authenticated by the
# unix socket as that OS user, with no password anyone could read.
tarnik_db_admin() {
  if [ "$(id -u)" -eq 0 ]; then echo root; else id -un; fi
}

# The client of the private server (its administrator, through the socket).
tarnik_mysql() {
  mariadb --no-defaults --protocol=socket --socket="$(tarnik_socket)" -u"$(tarnik_db_admin)" "$@"
}

# ccache shared by clones of the project in other folders.
export CCACHE_BASEDIR="$TARNIK_ROOT"
export CCACHE_NOHASHDIR=1
# Compiles that use a precompiled header are cacheable only with these.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
