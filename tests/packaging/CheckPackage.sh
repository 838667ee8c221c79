#!/usr/bin/env bash
# Packs the build as a Debian package with CPack and reads it back with dpkg-deb: its name and
# control fields, exactly the program's files, a stripped executable that still carries its
# version data, and the HTTPS client's module beside it, stripped, holding Qt Network, which the
# executable itself does not load.
# Usage: CheckPackage.sh <build dir> <desktop id> <version data file> <version block> <module path>
set -euo pipefail
build=$1 id=$2 data=$3 block=$4 module=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
version=$(sed -n 's/^[[:space:]]*FileVersion[[:space:]]*=[[:space:]]*\([0-9.]*\).*/\1/p' "$data" | head -n 1)
arch=$(dpkg --print-architecture)
deb=$work/out/kelvane_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), want $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = net ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends | tr ',' '\n' | sed 's/(.*//; s/[[:space:]]//g')
for need in libc6 libstdc++6 libidn2-0 libsimdjson14 zlib1g libqt6core6 libqt6gui6 \
    libqt6widgets6 libqt6network6 fonts-ipafont-gothic qt6-translations-l10n fonts-freefont-ttf; do
    grep -Fxq "$need" <<<"$depends" || fail "Depends lacks $need: $(field Depends)"
done
recommends=$(field Recommends | tr ',' '\n' | sed 's/(.*//; s/[[:space:]]//g')
for font in fonts-nanum fonts-arphic-gbsn00lp fonts-tlwg-garuda-ttf fonts-lohit-deva; do
    grep -Fxq "$font" <<<"$recommends" || fail "Recommends lacks $font: $(field Recommends)"
done

want="./usr/bin/Kelvane
./usr/$module
./usr/share/applications/$id.desktop
./usr/share/doc/kelvane/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/kelvane/lookup/number-whois.txt
./usr/share/kelvane/lookup/rdap-extra.txt
./usr/share/kelvane/lookup/tld-whois.txt
./usr/share/kelvane/lookup/whois-encoding.txt
./usr/share/kelvane/lookup/whois-wording.txt
./usr/share/kelvane/rdap/asn.json
./usr/share/kelvane/rdap/dns.json
./usr/share/kelvane/rdap/ipv4.json
./usr/share/kelvane/rdap/ipv6.json
./usr/share/kelvane/rdap/object-tags.json
./usr/share/metainfo/$id.metainfo.xml"
want=$(LC_ALL=C sort <<<"$want")
got=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "packed files differ: $(diff <(echo "$want") <(echo "$got") || true)"

dpkg-deb -x "$deb" "$work/root"
exe=$work/root/usr/bin/Kelvane
! readelf -S "$exe" | grep -q '\.symtab' || fail "the packed program is not stripped"
objcopy --dump-section .versioninfo="$work/section" "$exe" "$work/copy" ||
    fail "the packed program lost its version data"
cmp -s "$work/section" "$block" || fail "the packed program's version data differs"
! readelf -d "$exe" | grep -q 'libQt6Network' || fail "the packed program loads Qt Network at its start"
lib=$work/root/usr/$module
! readelf -S "$lib" | grep -q '\.symtab' || fail "the packed module is not stripped"
readelf -d "$lib" | grep -q 'libQt6Network' || fail "the packed module does not hold Qt Network"
echo "packed $(basename "$deb"): Depends: $(field Depends)"
