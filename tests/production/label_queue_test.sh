#!/usr/bin/env bash
# Prints labels end to end through a CUPS print service of its own (own server
# root, spool, socket and port; the machine's print service is never touched)
# with a cups-pdf queue: quelt-cli label, the printer settings dialog's test
# print, and the window's forced print followed by a production run of another
# model, each on its own model's paper. Then it finds the PDFs the queue wrote, checks their page sizes against
# the label sizes and reads their QR codes and bar codes back with zbar. Labels
# drawn wrong on purpose (QUELT_PLANTED_LABEL) are refused on every path before
# anything reaches the queue. When the print service cannot be set up the test
# fails and says why.
#
# usage: label_queue_test.sh QUELT_CLI QUELT_CLI_PLANTED SETTINGS_WINDOW_PRINT
#                            WINDOW_PRODUCTION_PRINT QUELT_DEVSIM
set -uo pipefail

cli=$1
cli_planted=$2
window_print=$3
window_production=$4
devsim=$5
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
backend=/usr/lib/cups/backend/cups-pdf
failures=0

fail() {
  echo "label queue test: $*" >&2
  exit 1
}
check() { # check CONDITION-TEXT COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

for tool in cupsd lpadmin lpstat lp cupsreject pdfinfo pdftoppm zbarimg; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing; install the packages of scripts/debian-packages (cups, cups-client, poppler-utils, zbar-tools)"
done
[ -x "$backend" ] && [ -f "$ppd" ] || fail "the cups-pdf queue driver is missing; install printer-driver-cups-pdf"
[ "$(id -u)" = 0 ] || fail "must run as root: CUPS runs the cups-pdf backend only as root"

# cups-pdf reads its settings from the machine's /etc/cups only; it writes each
# job to its "Out" directory, by default the PDF folder in the job owner's home.
out=$(awk '$1 == "Out" { print $2 }' /etc/cups/cups-pdf.conf 2>/dev/null)
out=${out:-'${HOME}/PDF'}
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=${out//'${HOME}'/$home}
out=${out//'${USER}'/$(id -un)}

work=$(mktemp -d /tmp/quelt-label-queue.XXXXXX) || fail "no temporary directory"
chmod 755 "$work" # the print filters run as the print service's own user
cupsd_pid=
devsim_pid=
written=()
cleanup() {
  [ -z "$devsim_pid" ] || kill "$devsim_pid" 2>/dev/null
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  [ ${#written[@]} -eq 0 ] || rm -f "${written[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

port=
for candidate in $(seq 20631 20730); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
    port=$candidate
    break
  fi
done
[ -n "$port" ] || fail "no free port in 20631-20730 for the test's print service"

mkdir -p "$work/etc" "$work/spool" "$work/tmp" "$work/cache" "$work/state" "$work/log"
chmod 1777 "$work/tmp"
cat >"$work/etc/cupsd.conf" <<CONF
Listen $work/cups.sock
Listen 127.0.0.1:$port
Browsing No
WebInterface No
DefaultAuthType None
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root
Sandboxing Relaxed
CONF

cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$work/cups.sock
for _ in $(seq 100); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd stopped at start: $(cat "$work/log/cupsd.out" "$work/log/error_log" 2>/dev/null | tail -5)"
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || fail "cupsd does not answer on $CUPS_SERVER"
lpadmin -p QueltLabels -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || fail "lpadmin could not add the cups-pdf queue"
lpadmin -p QueltRefusing -E -v cups-pdf:/ -P "$ppd" 2>/dev/null && cupsreject QueltRefusing ||
  fail "lpadmin could not add the refusing queue"
echo "print service on $CUPS_SERVER and port $port; cups-pdf writes to $out"

touch "$work/marker"
sleep 1 # the PDFs must be newer than the marker, to the second
info=$'DevEui:70B3D5E75E001234\nAppEUI:ECECEFEBABABCCEE\nHW:1.2'
check "quelt-cli prints a front label" \
  "$cli" label --model 1 --deveui 70b3d5e75e001234 --printer QueltLabels
check "quelt-cli prints the bar code label, --model before the command" \
  "$cli" --model 5 label --deveui A012345678901234 --printer QueltLabels
check "quelt-cli prints two device information labels" \
  "$cli" label --model 8 --deveui 70B3D5E75E001234 --info "$info" --caption "QUELT fw 1.0" \
  --lang en --copies 2 --printer QueltLabels
check "the settings dialog's test print" "$window_print" QueltLabels 6

# A PK-20.RX with the test firmware and a keys file of one record for it.
keys_for() { # keys_for FILE: one record for the simulated PK-20.RX
  printf '00000001 | 0080115000001234 | ECECEFEBABABCCEE | 2B7E151628AED2A6ABF7158809CF4F3C%*s\r\n' \
    26 '' >"$1"
}
start_devsim() {
  "$devsim" --test-firmware --model 5 --self-test-ms 200 >"$work/devsim.out" 2>&1 &
  devsim_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/devsim.out" ] && break
    sleep 0.1
  done
  device_port=$(head -1 "$work/devsim.out")
}
stop_devsim() {
  kill "$devsim_pid" 2>/dev/null
  wait "$devsim_pid" 2>/dev/null
  devsim_pid=
}
keys=$work/keys.txt
keys_for "$keys"
start_devsim
check "the window's forced print of an MR-61, then the production run of a PK-20.RX" \
  "$window_production" QueltLabels "$device_port" "$keys"
stop_devsim

refused() { # refused EXPECTED-STATUS NAME-IN-MESSAGE COMMAND...
  local status=$1 name=$2
  shift 2
  "$@" 2>"$work/stderr" >/dev/null
  local got=$?
  [ $got -eq "$status" ] && grep -q -- "$name" "$work/stderr" ||
    { echo "  exit $got: $(cat "$work/stderr")" >&2; return 1; }
}
check "a printer that does not exist: exit 1 naming it" \
  refused 1 NoSuchQueue "$cli" label --model 1 --deveui 70B3D5E75E001234 --printer NoSuchQueue
check "a queue that refuses jobs: exit 1 naming it" \
  refused 1 QueltRefusing "$cli" label --model 1 --deveui 70B3D5E75E001234 --printer QueltRefusing
check "the dialog's test print on a printer that does not exist names it" \
  refused 1 NoSuchQueue "$window_print" NoSuchQueue 1
check "a DevEUI that is not 16 hexadecimal digits: exit 2" \
  refused 2 deveui "$cli" label --model 1 --deveui 70B3D5E75E00123G --printer QueltLabels

# Labels that do not read back as what they were made from: exit 1, "Label
# unreadable" (in the labels' or the window's language), and nothing for the queue.
planted() { # planted FAULT COMMAND...
  local fault=$1
  shift
  QUELT_PLANTED_LABEL=$fault "$@" >"$work/stdout" 2>"$work/stderr"
  local got=$?
  [ $got -eq 1 ] && grep -qE "Label unreadable|Этикетка нечитаема" "$work/stderr" "$work/stdout" ||
    { echo "  exit $got: $(cat "$work/stderr")" >&2; return 1; }
}
check "quelt-cli label, a QR code changed after encoding: refused" \
  planted qr-text "$cli_planted" label --model 1 --deveui 70B3D5E75E001234 --printer QueltLabels
check "quelt-cli label, bars of another DevEUI: refused" \
  planted other-deveui "$cli_planted" --model 5 label --deveui A012345678901234 --printer QueltLabels
check "quelt-cli label, a device information QR code changed: refused" \
  planted qr-text "$cli_planted" label --model 8 --deveui 70B3D5E75E001234 --info "$info" \
  --printer QueltLabels
check "the dialog's test print, a QR code changed: refused" \
  planted qr-text "$window_print" QueltLabels 6
planted_keys=$work/planted-keys.txt
keys_for "$planted_keys"
start_devsim
check "the window's forced print and production run, bars of another DevEUI: refused" \
  planted other-deveui "$window_production" QueltLabels "$device_port" "$planted_keys"
stop_devsim
keys_for "$planted_keys"
start_devsim
check "quelt-cli production, bars of another DevEUI: refused" \
  planted other-deveui "$cli_planted" production --port "$device_port" --model 5 \
  --keys "$planted_keys" --printer QueltLabels
stop_devsim

# Jobs 1 to 11 in the order printed above.
pdf_of_job() {
  find "$out" -maxdepth 1 -name "*job_$1.pdf" -newer "$work/marker" 2>/dev/null | head -1
}
for _ in $(seq 240); do
  [ -n "$(pdf_of_job 11)" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
  sleep 0.5
done
for job in $(seq 11); do
  pdf=$(pdf_of_job $job)
  [ -n "$pdf" ] && written+=("$pdf")
done
[ ${#written[@]} -eq 11 ] ||
  fail "the queue wrote ${#written[@]} of 11 PDFs to $out; print service log: $(tail -5 "$work/log/error_log")"
check "no refused label reached the queue" \
  test "$(lpstat -W all -o QueltLabels 2>/dev/null | wc -l)" -eq 11

page_is() { # page_is PDF WIDTH-MM HEIGHT-MM PAGES
  local size pages
  size=$(pdfinfo "$1" | awk '/^Page size:/ { printf "%.1f %.1f", $3 * 25.4 / 72, $5 * 25.4 / 72 }')
  pages=$(pdfinfo "$1" | awk '/^Pages:/ { print $2 }')
  awk -v got="$size" -v w="$2" -v h="$3" 'BEGIN { split(got, g, " ");
      exit !((g[1] - w) ^ 2 < 0.36 && (g[2] - h) ^ 2 < 0.36) }' && [ "$pages" = "$4" ] ||
    { echo "  page ${size} mm, $pages pages; wanted $2 x $3 mm, $4" >&2; return 1; }
}
reads() { # reads PDF SYMBOLOGY EXPECTED
  pdftoppm -r 600 -f 1 -l 1 -png "$1" "$work/page" || return 1
  local got
  got=$(zbarimg --raw -q -Sdisable "-S$2.enable" "$work"/page*.png 2>/dev/null)
  rm -f "$work"/page*.png
  [ "$got" = "$3" ] || { echo "  read '$got', wanted '$3'" >&2; return 1; }
}
check "front label: 31 x 31 mm paper" page_is "${written[0]}" 31 31 1
check "front label: QR code is the DevEUI" reads "${written[0]}" qrcode 70B3D5E75E001234
check "bar code label: 31 x 31 mm paper" page_is "${written[1]}" 31 31 1
check "bar code label: Code 128 is the DevEUI" reads "${written[1]}" code128 A012345678901234
check "device information label: 29 x 20 mm" page_is "${written[2]}" 29 20 1
# cups-pdf writes a copy count as one page; the print service counts the copies.
check "device information label: two copies" grep -Eq "^QueltLabels [^ ]+ 3 .* total 2 " "$work/log/page_log"
check "device information label: QR code is the information" reads "${written[2]}" qrcode "$info"
check "test print front label: 42 x 14 mm" page_is "${written[3]}" 42 14 1
check "test print front label: QR code" reads "${written[3]}" qrcode 1234567890123456
check "test print key label: 42 x 14 mm" page_is "${written[4]}" 42 14 1
check "test print key label: QR code holds the keys" reads "${written[4]}" qrcode \
  $'DevEui=1234567890123456\r\nAppEui=ECECEFEBABABCCEE\r\nAppKey=F0E1D2C3B4A5968778695A4B3C2D1E0F\r'
# The forced print's paper is not left behind for the next model's labels.
for copy in 5 6 7; do
  check "forced print, front label $((copy - 4)): 42 x 14 mm" page_is "${written[$copy]}" 42 14 1
done
check "forced print, device information label: 42 x 14 mm" page_is "${written[8]}" 42 14 1
for copy in 9 10; do
  check "production run, bar code label $((copy - 8)): 31 x 31 mm" page_is "${written[$copy]}" 31 31 1
  check "production run, bar code label $((copy - 8)): the key's DevEUI" \
    reads "${written[$copy]}" code128 0080115000001234
done

[ $failures -eq 0 ] || fail "$failures checks failed"
echo "label queue test: all checks passed"
