#!/usr/bin/env bash
# tools/android/fetch-deps against local files: a pinned source is fetched, checked and
# unpacked; a second run takes it from the download cache; a file whose checksum differs from
# the pin is refused and never unpacked, and the next address is tried.
#   android_fetch_deps_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/pkg/demo-1.0" "$work/bad"
echo "int demo;" >"$work/pkg/demo-1.0/demo.c"
tar -czf "$work/demo-1.0.tar.gz" -C "$work/pkg" demo-1.0
sum="$(sha256sum "$work/demo-1.0.tar.gz" | cut -d' ' -f1)"
echo "tampered" >"$work/bad/demo-1.0.tar.gz"

# The first address gives a different file, the second the pinned one.
printf 'demo demo-1.0.tar.gz %s file://%s/bad/demo-1.0.tar.gz file://%s/demo-1.0.tar.gz\n' \
  "$sum" "$work" "$work" >"$work/good.lock"
BRAMBLIX_DEPS_LOCK="$work/good.lock" "$src/tools/android/fetch-deps" "$work/deps" 2>"$work/log1"
[ "$(cat "$work/deps/demo/demo.c")" = "int demo;" ] || fail "the pinned source was not unpacked"
grep -q "did not give the pinned demo" "$work/log1" || fail "the wrong file was not reported"

# Again: nothing is downloaded (the addresses are gone), the unpacked tree stays.
rm -f "$work/demo-1.0.tar.gz"
BRAMBLIX_DEPS_LOCK="$work/good.lock" "$src/tools/android/fetch-deps" "$work/deps" 2>"$work/log2"
grep -q "from file" "$work/log2" && fail "a checked download was fetched again"

# Only a file of the wrong checksum to be had: refused, nothing unpacked, the run fails.
printf 'other other-1.0.tar.gz %s file://%s/bad/demo-1.0.tar.gz\n' "$sum" "$work" >"$work/bad.lock"
if BRAMBLIX_DEPS_LOCK="$work/bad.lock" "$src/tools/android/fetch-deps" "$work/deps" 2>"$work/log3"; then
  fail "a source with the wrong checksum was accepted"
fi
[ ! -e "$work/deps/other" ] || fail "a refused source was unpacked"
[ ! -e "$work/deps/downloads/other-1.0.tar.gz" ] || fail "a refused download was kept"
grep -q "no address gave other" "$work/log3" || fail "the refusal does not say why"

# A lock line that could write outside the download folder is refused.
printf 'evil ../../evil.tar.gz %s file://%s/demo-1.0.tar.gz\n' "$sum" "$work" >"$work/evil.lock"
if BRAMBLIX_DEPS_LOCK="$work/evil.lock" "$src/tools/android/fetch-deps" "$work/deps" 2>/dev/null; then
  fail "a file name leaving the download folder was accepted"
fi
echo "fetch-deps: pinned, cached, refused as it should"
