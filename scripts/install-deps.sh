#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the game preview and the
# phone build (ecj, proguard-cli) need.
# Does nothing when they are all present.
set -euo pipefail
# qt6-translations-l10n: Qt's own Russian texts for the file dialogs and message boxes.
# openjdk-17-jdk (not only the headless one): the preview window needs its
# window toolkit. xvfb: the tests open that window on a virtual display.
# zlib1g-dev: Tiled maps' compressed layers. tiled: its tmxrasterizer checks the
# maps we export (about 3.4 MB download, 25 packages on a build machine).
# libqrencode-dev: the QR code of «Установить на телефон»; zbar-tools: its
# zbarimg reads that code back in the tests.
# libsndfile1-dev, libsoxr-dev: sounds read in any common format and resampled
# behind a filter. sox, libsox-fmt-all: the tests make sounds of every format.
packages=(qt6-base-dev cmake g++ make python3 libbenchmark-dev openjdk-17-jdk ecj proguard-cli fonts-dejavu-core
  qt6-translations-l10n xvfb zlib1g-dev tiled libqrencode-dev zbar-tools libsndfile1-dev libsoxr-dev sox libsox-fmt-all)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Устанавливаются пакеты: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
