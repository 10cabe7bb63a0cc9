#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Works as root and through sudo; apt-get runs non-interactively.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  libgtest-dev libbenchmark-dev
  zlib1g-dev
  libgd-dev libfreetype-dev fonts-dejavu-core fontconfig libexpat1-dev
  libvisio-tools  # vsd2text and vsd2xhtml read the Visio drawings back
  libxml2-utils
  libgraphviz-dev graphviz  # cgraph and gvc, with the output plug-ins and their configuration
  clang libclang-rt-14-dev lld
  libxcrypt-source  # real C code for the preprocessor comparison and the analysis
  openvswitch-source python3  # real C code for the analysis; its configure script needs python3
  gnat-12  # real Ada code (the GNAT runtime's sources) for the Ada front end's tests
  perl nodejs  # the site's search script runs under perl; its other scripts are checked with node
  libwxgtk3.2-dev  # the GUI's window toolkit, wxWidgets 3.2 on GTK 3
  xvfb xauth x11-utils  # the GUI's tests run under a virtual X display (xvfb-run needs xauth; xwininfo)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: not root and no sudo, so these packages cannot be installed: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
