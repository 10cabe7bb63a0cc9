#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Works as root and through sudo; apt-get runs non-interactively.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  libgtest-dev libbenchmark-dev
  googletest  # real C++ code (googletest's and googlemock's sources) for the analysis
  dpf-source  # a larger real C++ code base (the DISTRHO Plugin Framework's sources) for the analysis
  zlib1g-dev
  libgd-dev libfreetype-dev fonts-dejavu-core fontconfig libexpat1-dev
  libvisio-tools  # vsd2text and vsd2xhtml read the Visio drawings back
  libxml2-utils
  libgraphviz-dev graphviz  # cgraph and gvc, with the output plug-ins and their configuration
  clang libclang-rt-14-dev lld
  libxcrypt-source  # real C code for the preprocessor comparison and the analysis
  openvswitch-source python3  # real C code for the analysis; its configure script needs python3
  bison  # makes the Ada parser's automaton from its grammar at build time
  gnat-12  # real Ada code (the GNAT runtime's sources) for the Ada front end's tests
  perl nodejs  # the site's search script runs under perl; its other scripts are checked with node
  chromium  # the sites' pages are opened in headless Chromium, driven from node
  libwxgtk3.2-dev  # the GUI's window toolkit, wxWidgets 3.2 on GTK 3
  xvfb xauth x11-utils  # the GUI's tests run under a virtual X display (xvfb-run needs xauth; xwininfo)
  libx11-dev  # the GUI's screenshots read the virtual display through Xlib
  libperl-dev locales  # the embedded Perl interpreter; locale sources for the locale test of the Perl start
)

missing=()
for p in "${packages[@]}"; do
  # Missing unless dpkg has it fully installed (held packages count; unpacked or half-installed ones not).
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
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
# Another installation (a fresh machine's own updates) may hold apt's locks for minutes: wait for them
# rather than stop. The lists' lock is not covered by the option on every apt, so the update is retried.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200)
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  "${apt[@]}" update -q && break
  [ "$attempt" -lt 10 ] || exit 1
  echo "install-deps: apt-get update failed (attempt $attempt), trying again in 30 s" >&2
  sleep 30
done
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
