# Shared by the scripts: messages, packages and builds. Messages go to standard error, so that a script's
# standard output is only that of the program it runs.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

say() { printf '== %s\n' "$*" >&2; }

warn() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }

fail() {
    warn "$@"
    exit 1
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# True when this kernel runs 32-bit x86 programs. KVD_X86_VM=1 says no, to try the virtual machine's way;
# inside that machine it is always set.
runs_x86_here() {
    [ "${KVD_X86_VM:-}" != 1 ] && /usr/lib/wine/wine --version >/dev/null 2>&1
}

# Installs those of the named Debian packages that are missing.
need_packages() {
    local package missing=()
    for package; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    if [[ "${missing[*]}" == *:i386* ]]; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get -qq update >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -qq -o Dpkg::Use-Pty=0 -o DPkg::Lock::Timeout=300 \
        install --no-install-recommends "${missing[@]}" </dev/null >/dev/null
}

# Prints the packages that a preset needs to build and run.
packages_for() {
    local wine="xvfb xauth fonts-liberation fonts-wine fp-utils"
    echo cmake ninja-build googletest
    case $1 in
    native | tsan) echo g++ ;;
    bench) echo g++ libbenchmark-dev ;;
    fuzz) echo clang-14 clang libclang-rt-14-dev libstdc++-12-dev ;;
    # The machine's own compiler builds a Linux program that the tests start Wine under.
    win64) echo g++ g++-mingw-w64-x86-64-posix wine64 "$wine" ;;
    win32) echo g++ g++-mingw-w64-i686-posix wine wine32:i386 "$wine" ;;
    esac
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    # shellcheck disable=SC2046
    need_packages $(packages_for "$preset")
    say "Building $preset"
    [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >/dev/null
    cmake --build "$root/build/$preset" ${1:+--target "$@"} -- --quiet >&2
}
