#!/usr/bin/env bash
# Builds the Debian package with scripts/package from the given build folder and reads it back:
# its files, its control fields, the desktop entry, and the version both programs report. Needs
# no root and installs nothing: the package is only unpacked into a temporary folder.
#   check-package.sh SOURCE_DIR BUILD_DIR VERSION [release|sanitized]
set -euo pipefail
src=$1
build=$2
version=$3
kind=${4:-release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

if ! "$src/scripts/package" --build-dir "$build" --output "$work/out" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "FAIL: scripts/package did not build the package"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/out/zedera_${version}_${arch}.deb"
[ -f "$deb" ] || { ls -l "$work/out"; echo "FAIL: no $deb"; exit 1; }

# Files.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/zedera ./usr/bin/zedera-db ./usr/share/applications/zedera.desktop \
         ./usr/share/icons/hicolor/scalable/apps/zedera.svg; do
  grep -qx -- "$f" <<<"$contents" || fail "the package lacks $f"
done
# The configuration and the users file belong to each user, never to the package.
if grep -Eq 'config_vkl|RDusers' <<<"$contents"; then
  fail "the package carries a configuration or users file"
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zedera ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the build's is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
has() { tr ',' '\n' <<<"$2" | sed 's/(.*//; s/ //g' | grep -qx -- "$1"; }
for p in libqt6widgets6 libqt6sql6-ibase qt6-qpa-plugins libfbclient2 firebird3.0-server-core libsodium23 libxlsxwriter4; do
  has "$p" "$depends" || fail "Depends lacks $p: $depends"
done
has firebird3.0-server "$(field Recommends)" || fail "Recommends lacks firebird3.0-server"
has firebird3.0-server "$depends" && fail "the server is required; it should only be recommended"

# Every library the programs link directly comes from a package they depend on.
dpkg-deb -x "$deb" "$work/root"
for program in zedera zedera-db; do
  bin="$work/root/usr/bin/$program"
  for needed in $(objdump -p "$bin" | awk '/NEEDED/ {print $2}'); do
    path=$(ldd "$bin" | awk -v n="$needed" '$1 == n {print $3}')
    [ -n "$path" ] || { fail "$program needs $needed, which this machine cannot find"; continue; }
    pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1) || true
    case "$pkg" in
      libc6 | libstdc++6 | libgcc-s1 | "") continue ;;
      # The sanitizers' runtimes, linked only into a test build made with them.
      libasan[0-9]* | libubsan[0-9]*) [ "$kind" = sanitized ] && continue ;;
    esac
    has "$pkg" "$depends" || fail "$program links $needed of $pkg, which Depends does not name"
  done
done

# The desktop entry starts the installed program and names the installed icon.
desktop="$work/root/usr/share/applications/zedera.desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(head -1 "$desktop")" = "[Desktop Entry]" ] || fail "the desktop entry has no [Desktop Entry] group"
[ "$(entry Type)" = Application ] || fail "desktop Type is '$(entry Type)'"
[ "$(entry Name)" = Zedera ] || fail "desktop Name is '$(entry Name)'"
exec_program=$(entry Exec | cut -d' ' -f1)
[ -x "$work/root/usr/bin/$exec_program" ] || fail "desktop Exec '$(entry Exec)' is not an installed program"
[ -f "$work/root/usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] || fail "desktop Icon '$(entry Icon)' is not installed"
[ "$(entry Terminal)" = false ] || fail "desktop Terminal is '$(entry Terminal)'"

# Both programs tell the package's version.
out=$("$work/root/usr/bin/zedera" --version) || fail "zedera --version failed"
[ "$out" = "zedera $version" ] || fail "zedera --version says '$out'"
out=$("$work/root/usr/bin/zedera-db" --version) || fail "zedera-db --version failed"
[[ "$out" == "zedera-db $version "* ]] || fail "zedera-db --version says '$out'"

[ $status -eq 0 ] && echo "package $(basename "$deb"): files, control fields, desktop entry and versions as expected"
exit $status
