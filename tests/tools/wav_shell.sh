# Sourced by the render tool's shell tests: WAV files written with printf alone.
le() {  # le VALUE BYTES: little-endian bytes
  local v=$1 i
  for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $(((v >> (8 * i)) & 255)))"; done
}
# noise_wav FILE SECONDS [SOURCE]: 48 kHz 16-bit stereo audio (noise, or the bytes of SOURCE)
noise_wav() {
  local bytes=$(($2 * 48000 * 4))
  { printf RIFF; le $((36 + bytes)) 4; printf 'WAVEfmt '; le 16 4; le 1 2; le 2 2; le 48000 4
    le 192000 4; le 4 2; le 16 2; printf data; le "$bytes" 4
    head -c "$bytes" "${3:-/dev/urandom}"; } >"$1"
}
