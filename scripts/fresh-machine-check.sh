#!/usr/bin/env bash
# Checks that the README's two commands work on a fresh minimal Debian 12: bootstraps a minbase
# bookworm root in a temporary folder, copies the project in, and runs ./run.sh --help and
# ./test.sh inside it as root with a clean login environment, as a new user would.
# Needs root (debootstrap, chroot, mounts) and network access to a Debian mirror.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/fresh-machine-check.sh [options]

Bootstraps a fresh minimal Debian 12 root (debootstrap --variant=minbase bookworm) in a
temporary folder, copies the project in and runs, inside it as root, ./run.sh --help and
./test.sh. Exits non-zero when either fails. Run as root.

Options:
  --worktree      copy the working tree (tracked and untracked files, minus ignored ones)
                  in place of a clean archive of HEAD
  --as-user       then run both commands again as a new ordinary user, on the packages
                  root's run installed
  --keep          keep the root (and its logs) for inspection; it is unmounted all the same
  --cache[=DIR]   reuse a tarball of the bare bootstrapped root from DIR, made on the first
                  run (default DIR: ${XDG_CACHE_HOME:-~/.cache}/quillora-fresh-machine)
  --mirror URL    Debian mirror to bootstrap from (default: the one the machine's apt
                  sources name for the Debian archive)
  --jobs N        let the build and ctest use at most N processors (default: all, as a
                  new user's machine would)
  --tmp DIR       where to create the temporary folder (default: $TMPDIR or /var/tmp)
  -v, --verbose   stream the commands' output as well as logging it
  -h, --help      show this help
EOF
}

suite=bookworm
keep=0
use_worktree=0
cache_dir=""
mirror=""
jobs=""
tmp_base="${TMPDIR:-/var/tmp}"
verbose=0
as_user=0

while [ $# -gt 0 ]; do
  case "$1" in
    --worktree) use_worktree=1 ;;
    --keep) keep=1 ;;
    --as-user) as_user=1 ;;
    --cache) cache_dir="${XDG_CACHE_HOME:-$HOME/.cache}/quillora-fresh-machine" ;;
    --cache=*) cache_dir="${1#--cache=}" ;;
    --mirror) shift; mirror="${1:?--mirror needs a URL}" ;;
    --mirror=*) mirror="${1#--mirror=}" ;;
    --jobs) shift; jobs="${1:?--jobs needs a number}" ;;
    --jobs=*) jobs="${1#--jobs=}" ;;
    --tmp) shift; tmp_base="${1:?--tmp needs a folder}" ;;
    --tmp=*) tmp_base="${1#--tmp=}" ;;
    -v|--verbose) verbose=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "--jobs needs a positive number, not '$jobs'" >&2
  exit 2
fi
if [ -n "$jobs" ] && [ "$jobs" -gt "$(nproc)" ]; then jobs="$(nproc)"; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "run as root: debootstrap, chroot and the mounts need it" >&2
  exit 2
fi

project="$(cd "$(dirname "$0")/.." && pwd)"
start_time=$SECONDS

elapsed() {
  local s=$((SECONDS - ${1:-$start_time}))
  printf '%dm%02ds' $((s / 60)) $((s % 60))
}

say() { echo "== $*"; }

# --- the Debian mirror the machine's apt sources name -----------------------------------------

# Prints "URI SUITE" for every enabled "deb" entry of one-line and deb822 apt sources.
apt_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '{ sub(/#.*/, "") }
         $1 == "deb" {
           i = 2
           if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
           if (i + 1 <= NF) print $i, $(i + 1)
         }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'function flush(   t, u, s, nu, ns, i, j, us, ss) {
           if (fields["types"] ~ /(^| )deb( |$)/ && tolower(fields["enabled"]) != "no") {
             nu = split(fields["uris"], us, " "); ns = split(fields["suites"], ss, " ")
             for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print us[i], ss[j]
           }
           delete fields; key = ""
         }
         /^#/ { next }
         /^[ \t]*$/ { flush(); next }
         /^[ \t]/ { if (key != "") fields[key] = fields[key] " " $0; next }
         { key = tolower(substr($0, 1, index($0, ":") - 1))
           v = substr($0, index($0, ":") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v)
           fields[key] = v }
         END { flush() }' "$f"
  done
}

# The archive entry for the suite wins; any other main-archive entry (a plain codename, not
# -updates or -security) is next best: debootstrap then asks that mirror for bookworm.
find_mirror() {
  local entries uri
  entries="$(apt_entries | tr -s ' \t' ' ' | sed 's/^ //' | grep -E '^(https?|file)://' || true)"
  uri="$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$entries")"
  [ -n "$uri" ] || uri="$(awk '$2 !~ /[-\/]/ && $1 ~ /\/debian\/?$/ { print $1; exit }' <<<"$entries")"
  echo "${uri%/}"
}

if [ -z "$mirror" ]; then
  mirror="$(find_mirror)"
  if [ -z "$mirror" ]; then
    echo "no Debian mirror found in /etc/apt/sources.list or /etc/apt/sources.list.d/; pass --mirror URL" >&2
    exit 2
  fi
fi

# --- host tools --------------------------------------------------------------------------------

if ! command -v debootstrap >/dev/null; then
  say "installing debootstrap on this machine"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
if [ "$use_worktree" -eq 0 ] && ! git -C "$project" rev-parse --verify -q HEAD >/dev/null; then
  echo "$project is not a git checkout with a commit; use --worktree" >&2
  exit 2
fi

# --- the temporary folder and everything mounted under it, undone on any exit -------------------

mkdir -p "$tmp_base"
work="$(mktemp -d "$tmp_base/quillora-fresh.XXXXXX")"
root="$work/root"
logs="$work/logs"
mkdir -p "$root" "$logs"
mounted=()

mounts_under_root() {
  awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo
}

# Stops what is still running inside the root (a build daemon, a stuck test), by process id.
stop_root_processes() {
  local p link pids=()
  for p in /proc/[0-9]*; do
    link="$(readlink "$p/root" 2>/dev/null)" || continue
    if [ "$link" = "$root" ]; then pids+=("${p#/proc/}"); fi
  done
  [ ${#pids[@]} -eq 0 ] && return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "${pids[@]}" 2>/dev/null || return 0
    sleep 0.5
  done
  kill -KILL "${pids[@]}" 2>/dev/null || true
  sleep 0.5
}

cleanup() {
  local status=$? i m
  trap - EXIT INT TERM HUP
  set +e
  stop_root_processes
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  # Anything still mounted below the root (mounted by a package's scripts, say), deepest first.
  for m in $(mounts_under_root | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
  if [ -n "$(mounts_under_root)" ]; then
    echo "still mounted under $root, left in place:" >&2
    mounts_under_root >&2
  elif [ "$keep" -eq 1 ]; then
    echo "kept: $root (logs in $logs)"
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Runs a command in the background and waits for it, so that an interrupt is handled at once
# (bash runs traps only between foreground commands). The command gets the usual reaction to
# interrupts back, which bash takes from background commands.
waiting() {
  (trap - INT QUIT; "$@") &
  wait $!
}

# Runs a command with its output in a log file, streamed too when verbose.
logged() {
  local log="$1"; shift
  if [ "$verbose" -eq 1 ]; then
    waiting "$@" > >(tee "$log") 2>&1
  else
    waiting "$@" >"$log" 2>&1
  fi
}

# --- the base system ---------------------------------------------------------------------------

arch="$(dpkg --print-architecture)"
tarball=""
if [ -n "$cache_dir" ]; then
  mkdir -p "$cache_dir"
  tarball="$cache_dir/$suite-minbase-$arch-$(printf '%s' "$mirror" | md5sum | cut -c1-8).tar.gz"
fi

step_start=$SECONDS
if [ -n "$tarball" ] && [ -f "$tarball" ]; then
  say "unpacking the cached base root $tarball"
  tar -xzpf "$tarball" --numeric-owner -C "$root"
else
  say "bootstrapping a minimal Debian $suite root from $mirror into $root"
  if ! logged "$logs/debootstrap.log" debootstrap --variant=minbase "$suite" "$root" "$mirror"; then
    echo "FAILED: debootstrap; the end of $logs/debootstrap.log:" >&2
    tail -n 30 "$logs/debootstrap.log" >&2
    [ -f "$root/debootstrap/debootstrap.log" ] && tail -n 30 "$root/debootstrap/debootstrap.log" >&2
    exit 1
  fi
  if [ -n "$tarball" ]; then
    say "caching the base root as $tarball"
    tar -czpf "$tarball.part" --numeric-owner -C "$root" . && mv "$tarball.part" "$tarball"
  fi
fi
say "base root ready in $(elapsed "$step_start")"

# --- the project, as a new user gets it ---------------------------------------------------------

# One archive, unpacked afresh for each account that runs the commands.
snapshot="$work/project.tar"
if [ "$use_worktree" -eq 1 ]; then
  say "copying the working tree of $project"
  if git -C "$project" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$project" && git ls-files -z --cached --others --exclude-standard |
      tar --null -T - --no-recursion --ignore-failed-read -cf - 2>/dev/null) >"$snapshot"
  else
    tar -C "$project" --exclude=./build --exclude='./build-*' -cf "$snapshot" .
  fi
else
  say "copying a clean archive of HEAD ($(git -C "$project" rev-parse --short HEAD))"
  git -C "$project" archive --format=tar HEAD >"$snapshot"
fi
mkdir -p "$root/root/quillora"
tar -xf "$snapshot" -C "$root/root/quillora"

# --- the machine's plumbing: kernel file systems, devices, name resolution ----------------------

mount_in_root() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounted+=("$root$2")
}
mount_in_root proc /proc -t proc
mount_in_root sysfs /sys -t sysfs
mount_in_root /dev /dev --bind
mount_in_root /dev/pts /dev/pts --bind
mount_in_root tmpfs /dev/shm -t tmpfs
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# --- the two commands --------------------------------------------------------------------------

# Runs a command in the project's copy, in a login shell with a clean environment: what USER
# gets on a newly installed machine.
in_root() {
  local user="$1" cmd="$2" home=/root
  [ "$user" = root ] || home="/home/$user"
  local env=(HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash TERM="${TERM:-dumb}"
             PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  local pin=()
  if [ -n "$jobs" ]; then
    env+=(CMAKE_BUILD_PARALLEL_LEVEL="$jobs")
    pin=(taskset -c "0-$((jobs - 1))")
  fi
  "${pin[@]}" chroot --userspec="$user:$user" "$root" \
    /usr/bin/env -i "${env[@]}" /bin/bash -lc "cd ~/quillora && $cmd"
}

failed=()

# The README's order: ./run.sh first (it does the set-up when it is the first command run),
# then ./test.sh. The help must be all that reaches standard output.
check_commands() {
  local user="$1" step_start
  step_start=$SECONDS
  say "running ./run.sh --help in the fresh root as $user"
  if waiting in_root "$user" './run.sh --help' >"$logs/$user-run-help.out" 2>"$logs/$user-run-help.err" &&
     head -n 1 "$logs/$user-run-help.out" | grep -q '^usage:'; then
    say "./run.sh --help as $user passed in $(elapsed "$step_start"); it printed:"
    cat "$logs/$user-run-help.out"
  else
    failed+=("./run.sh --help (as $user)")
    echo "FAILED: ./run.sh --help as $user after $(elapsed "$step_start"); the end of its output:" >&2
    tail -n 40 "$logs/$user-run-help.err" >&2
    tail -n 10 "$logs/$user-run-help.out" >&2
  fi

  step_start=$SECONDS
  say "running ./test.sh in the fresh root as $user"
  if logged "$logs/$user-test.log" in_root "$user" ./test.sh; then
    say "./test.sh as $user passed in $(elapsed "$step_start")"
  else
    failed+=("./test.sh (as $user)")
    echo "FAILED: ./test.sh as $user after $(elapsed "$step_start"); the end of its output:" >&2
    tail -n 40 "$logs/$user-test.log" >&2
  fi
  # ctest's summary, and the list of failed tests when there is one.
  awk '/^[0-9]+% tests passed/ || /^Total Test time/ { print; next }
       /^The following tests FAILED/ { listing = 1 }
       listing && /^[ \t]*$/ { listing = 0 }
       listing { print }' "$logs/$user-test.log"
}

check_commands root

if [ "$as_user" -eq 1 ]; then
  # An ordinary account on the machine root has set up, with its own copy of the project.
  chroot "$root" useradd --create-home --shell /bin/bash tester
  mkdir -p "$root/home/tester/quillora"
  tar -xf "$snapshot" -C "$root/home/tester/quillora"
  chroot "$root" chown -R tester:tester /home/tester/quillora
  check_commands tester
fi

say "total time $(elapsed)"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fresh-machine check FAILED:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "fresh-machine check passed: ./run.sh --help and ./test.sh work on a fresh Debian $suite"
