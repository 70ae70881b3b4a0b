#!/usr/bin/python3
"""Checks that pelmor-cli.exe is a console program for the expected machine
that runs from a bare Windows: it imports system DLLs only (the C++ runtime
is linked in statically).

Usage: check_windows_exe.py PATH/TO/pelmor-cli.exe win32|win64
"""

import sys
from pathlib import Path

import pefile

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "ui" / "win32" / "tests"))
from check_resources import SYSTEM_DLLS  # noqa: E402  (one list of what Windows has)

MACHINES = {"win32": 0x14C, "win64": 0x8664}
CONSOLE = 3


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in MACHINES:
        sys.exit(__doc__)
    path, preset = sys.argv[1], sys.argv[2]
    pe = pefile.PE(path)
    failures = []
    if pe.FILE_HEADER.Machine != MACHINES[preset]:
        failures.append(f"machine is {pe.FILE_HEADER.Machine:#x}, not {MACHINES[preset]:#x}")
    if pe.OPTIONAL_HEADER.Subsystem != CONSOLE:
        failures.append(f"subsystem is {pe.OPTIONAL_HEADER.Subsystem}, not the console")
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        dll = entry.dll.decode().lower()
        if dll not in SYSTEM_DLLS:
            failures.append(f"imports {dll}, which is no system DLL")
    for failure in failures:
        print(f"check_windows_exe: {path}: {failure}")
    if failures:
        sys.exit(1)
    print(f"check_windows_exe: {path} is a {preset} console program importing system DLLs only")


if __name__ == "__main__":
    main()
