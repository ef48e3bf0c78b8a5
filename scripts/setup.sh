#!/bin/sh
# Installs the Debian packages the workstation needs, when any is missing.
set -eu

packages="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
qt6-base-dev libqt6opengl6-dev libssl-dev libglu1-mesa-dev libglut-dev libshp-dev libjpeg-dev libpng-dev zlib1g-dev
xvfb xauth xdotool libgeographiclib-dev libxml2-utils libexpat1-dev locales ccache make
adwaita-icon-theme libqt6svg6
libmariadb-dev mariadb-server
clang libclang-rt-dev
libopenscenegraph-dev
tshark"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $missing
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8' /etc/locale.gen; then
        $sudo_cmd sed -i 's/^# *\(de_DE.UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^de_DE.UTF-8' /etc/locale.gen 2>/dev/null; then
        echo "de_DE.UTF-8 UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
    $sudo_cmd locale-gen
fi
