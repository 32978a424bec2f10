#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the programs need (gammu: a
# standard AT client the simulator's tests start up against kelmsim).
# Idempotent: asks apt only for what is missing. Run as root (or with sudo).
# Usage: install-deps.sh [--fuzz]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git clang-format
    qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libqt6pdfwidgets6 qt6-qpa-plugins
    libserialport-dev libsqlite3-dev libpq-dev nlohmann-json3-dev libcli11-dev
    postgresql
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core desktop-file-utils
    qt6-translations-l10n
    help2man lintian appstream
    gammu
    poppler-utils
)
# The fuzz targets (KELM_FUZZ) need clang with libFuzzer: asked for with --fuzz.
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
