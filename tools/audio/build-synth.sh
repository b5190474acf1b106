# Sourced by tools/build-audio and tools/check-audio: builds the synthesiser when its sources
# changed and sets $synth to it. Needs g++, pkg-config and libvorbis-dev (Debian).
audio_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
audio_src="$audio_root/tools/audio"
audio_build="$audio_root/build/audio-tool"
synth="$audio_build/bramblix-synth"

if ! pkg-config --exists vorbisenc vorbisfile vorbis ogg 2>/dev/null || ! command -v g++ >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing the synthesiser's build packages: g++ pkg-config libvorbis-dev" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 || true
    apt-get install -y -qq g++ pkg-config libvorbis-dev >&2
  else
    echo "The audio tools need: sudo apt-get install g++ pkg-config libvorbis-dev" >&2
    exit 1
  fi
fi

mkdir -p "$audio_build"
if [ ! -x "$synth" ] || [ -n "$(find "$audio_src" -maxdepth 1 \( -name '*.cpp' -o -name '*.hpp' \) -newer "$synth" -print -quit)" ]; then
  echo "Building the synthesiser" >&2
  # No fused multiply-add contraction: the same sources must give the same PCM everywhere.
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Wpedantic -Werror \
    "$audio_src"/*.cpp $(pkg-config --cflags --libs vorbisenc vorbisfile vorbis ogg) \
    -o "$synth.new"
  mv "$synth.new" "$synth"
fi
