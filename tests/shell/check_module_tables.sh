#!/usr/bin/env bash
# The module exports exactly VSTPluginMain and main, and imports only system DLLs.
set -euo pipefail
dll=$1
dump=$(x86_64-w64-mingw32-objdump -p "$dll")

exports=$(printf '%s\n' "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/{on=1;next} on&&/^[ \t]*\[/{print $NF;next} on{on=0}' | sort | tr '\n' ' ')
if [ "$exports" != "VSTPluginMain main " ]; then
  echo "unexpected exports: '$exports'"; exit 1
fi

allowed='^(KERNEL32|USER32|GDI32|gdiplus|msvcrt|ADVAPI32|api-ms-win-crt-[a-z0-9-]+)\.dll$'
imports=$(printf '%s\n' "$dump" | awk '/DLL Name:/{print $3}')
echo "imports: $(echo $imports)"
for dll_name in $imports; do
  if ! [[ "$dll_name" =~ $allowed ]]; then echo "non-system import: $dll_name"; exit 1; fi
done
echo "exports: $exports"
