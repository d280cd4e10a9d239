#!/usr/bin/env bash
# The module exports exactly VSTPluginMain and main, and imports only system DLLs and no
# mathematics function.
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

# The mathematics functions are the module's own: none may come from a system runtime, whose
# results differ between Windows versions and Wine.
maths='^(sin|cos|tan|tanh|atan|atan2|exp|exp2|expm1|log|log2|log10|log1p|pow)f?$'
names=$(printf '%s\n' "$dump" | awk '/DLL Name:/{on=1;next} on&&NF==0{on=0} on&&NF>=3&&$1~/^[0-9a-f]+$/{print $3}')
for name in $names; do
  if [[ "$name" =~ $maths ]]; then echo "imported mathematics function: $name"; exit 1; fi
done
