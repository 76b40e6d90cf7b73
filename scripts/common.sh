# Shared by scripts/run and scripts/test: install what is missing, configure and build.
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
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

quelt_build() {
    cmake -S "$QUELT_ROOT" -B "$QUELT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$QUELT_BUILD" --parallel "$(nproc)"
}
