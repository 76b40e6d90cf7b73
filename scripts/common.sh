# Shared by the scripts: install what is missing, configure and build.
# shellcheck shell=bash

QUELT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUELT_BUILD=${QUELT_BUILD:-$QUELT_ROOT/build}

quelt_install_packages() {
    local wanted missing=()
    wanted=$(grep -v -E '^\s*(#|$)' "$QUELT_ROOT/scripts/debian-packages")
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq --no-install-recommends "${missing[@]}"
}

# quelt_configure DIR [CMAKE_ARGS...]: Qt 5 and RelWithDebInfo unless the arguments
# say otherwise. ccache, when installed, shares objects between builds and runs.
quelt_configure() {
    local dir=$1
    shift
    local launcher=()
    # Paths are hashed relative to the checkout, so another clone of the project
    # (a worktree, CI's fresh clone) reuses the objects this one compiled.
    if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
        launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$QUELT_ROOT;CCACHE_NOHASHDIR=1;ccache")
    fi
    cmake -S "$QUELT_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
}

# quelt_build DIR [TARGET...]: the named targets, or everything.
quelt_build() {
    local dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# quelt_announce_build DIR TARGET...: before building, how many steps the named
# targets still need and about how long that takes on this machine, so a first
# build's wait is expected. Ninja then shows its progress as [done/total].
quelt_announce_build() {
    local dir=$1
    shift
    local steps
    steps=$(cmake --build "$dir" --target "$@" -- -n 2>/dev/null | grep -c '^\[' || true)
    [ "${steps:-0}" -gt 0 ] || return 0
    # A compile step of this code takes about 2.6 s of one core (a cold build of
    # 230 steps: 300 s on 2 idle cores); ccache's hits take far less.
    local cores seconds
    cores=$(nproc)
    seconds=$((steps * 26 / 10 / cores))
    if [ "$steps" -gt 20 ]; then
        echo "Building: $steps steps, about $(((seconds + 59) / 60)) min on $cores cores" \
            "for a first build (less with ccache's hits; later builds take seconds)"
    else
        echo "Building: $steps steps"
    fi
}
