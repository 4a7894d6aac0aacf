# A private Wine prefix and a private X display. Needs common.sh.

# start_display: a virtual screen, in DISPLAY until stop_display.
start_display() {
    local pipe number
    pipe=$(mktemp -u)
    mkfifo "$pipe"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$pipe" >/dev/null 2>&1 &
    display_pid=$!
    read -r number <"$pipe" || fail "Xvfb did not start"
    rm "$pipe"
    export DISPLAY=:$number
}

stop_display() {
    [ -n "${display_pid:-}" ] || return 0
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
}

# use_wine win32|win64 PREFIX: points the environment at the prefix, and makes it if it is new.
# Windows programs are then run with "$WINELOADER".
use_wine() {
    export WINEARCH=$1 WINEPREFIX=$2 WINEDEBUG=${WINEDEBUG:--all}
    # No installer prompts, no menu entries on the user's desktop, and a crash ends the program at once.
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
    # Not the "wine" command, which prefers the 32-bit loader even where the kernel cannot run it.
    case $1 in
    win64) export WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64 ;;
    win32) export WINELOADER=/usr/lib/wine/wine WINESERVER=/usr/lib/wine/wineserver32 ;;
    esac
    drop_unrandomising_if_refused
    [ ! -f "$WINEPREFIX/.ready" ] || return 0

    say "Making a Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX/home"
    # Wine links a new prefix's documents folder into HOME.
    unrandomised env -u XDG_CONFIG_HOME -u DISPLAY HOME="$WINEPREFIX/home" "$WINELOADER" wineboot -i \
        >/dev/null 2>&1 || fail "wineboot failed"
    "$WINESERVER" -w
    # Debian's Wine does not find the font that it draws close boxes and arrows with.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts"
    touch "$WINEPREFIX/.ready"
}

# With no window manager to answer it, Wine waits two seconds for every new window.
use_unmanaged_windows() {
    ! grep -qF '"Managed"="N"' "$WINEPREFIX/user.reg" || return 0
    printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="N"\n' >>"$WINEPREFIX/user.reg"
}

# Runs a command whose Wine programs, and all that they start, place their memory without randomisation.
# Debian's 64-bit loader sits at 0x7d000000 with no preloader to claim Wine's fixed places first, and this
# kernel starts a 64-bit program's heap anywhere in the gigabyte above it. About once in 3,000 starts the heap
# began just below 0x7ffe0000, where Wine must map its shared user data, and the program ended with status 1
# before its first line, the error hidden by WINEDEBUG=-all.
unrandomised() {
    (exec_unrandomised "$@")
}

# The same in place of the calling shell: started in the background, the command's process id is then $!.
exec_unrandomised() {
    exec "${unrandomising[@]}" "$@"
}

# What the two above put in front of a program.
unrandomising=(setarch "$(uname -m)" --addr-no-randomize)

# The default system-call filters of container engines refuse the personality that turns randomisation off.
# There Wine's programs start as they are, and the rare failure above may come back.
drop_unrandomising_if_refused() {
    "${unrandomising[@]}" true 2>/dev/null && return 0
    unrandomising=()
    warn "address randomisation cannot be turned off here, so Wine runs with it, and a program may, rarely," \
        "fail to start"
}

# start_wine [SECONDS]: starts Wine's own processes apart from any test, whose output pipes they would otherwise
# hold open. They stay until stop_wine, or until no program has run for that long.
start_wine() {
    "$WINESERVER" "-p${1:-}" </dev/null >/dev/null 2>&1
    unrandomised "$WINELOADER" wineboot </dev/null >/dev/null 2>&1
    hold_desktop || fail "Wine made no desktop"
}

# Wine starts the desktop's process from the first program that needs the desktop. That process inherits the
# program's standard error and stays until no program has used the desktop for a second: under CTest, it would
# hold a test's output pipe, and with it the test, to the end of the run. So the desktop is made here, with the
# output going nowhere, by a cmd that uses the desktop as long as it waits for a line from this shell, which
# never writes one. GetDesktopWindow returns once the desktop's process answers.
hold_desktop() {
    local answer holder='rundll32 user32.dll,GetDesktopWindow >nul 2>nul & echo made & set /p line='
    coproc desktop_holder { unrandomised "$WINELOADER" cmd /c "$holder" 2>/dev/null; }
    read -r -t 120 -u "${desktop_holder[0]}" answer && [[ $answer == made* ]]
}

# Ends every process of the prefix.
stop_wine() {
    [ -n "${WINESERVER:-}" ] || return 0
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w
}
