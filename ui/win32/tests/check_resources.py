#!/usr/bin/python3
"""Reads a built pelmor.exe from Linux and checks what it is and what it
carries: a 32-bit x86 GUI program importing only system DLLs, with exactly
the manifest, version block and icon resources the program is known by,
the icon being the Linux window's picture (the PNGs in ui/icons).

Usage: check_resources.py PRODUCT_ENV PELMOR_EXE
PRODUCT_ENV is the product.env of the build the program came from: its
version. Prints one line per failed check; exits 1 when any failed.
"""
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

import pefile

HERE = Path(__file__).resolve().parent
ICON_PNGS = HERE.parents[1] / "icons"
sys.path.insert(0, str(HERE.parent))
import make_icon  # noqa: E402  (the script the build makes the icon with)
sys.path.insert(0, str(HERE.parents[2] / "tools" / "lib"))
import product_env  # noqa: E402

ENGLISH_US = 1033
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

# DLLs every Windows has; anything else would have to ship with the program.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll",
               "advapi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll"}
# The calls the start-up is made of, and where they must come from.
REQUIRED_IMPORTS = {("comctl32.dll", "InitCommonControls"), ("kernel32.dll", "LoadLibraryA"),
                    ("kernel32.dll", "FreeLibrary")}


def version_strings(product):
    """The version block's strings, in order, for the build's version."""
    return [
        ("Comments", "A keyboard calculator: type an expression, read its value."),
        ("CompanyName", "The Pelmor project"),
        ("FileDescription", product["PELMOR_FILE_DESCRIPTION"]),
        ("LegalCopyright", "Copyright (c) 2026 The Pelmor developers. MIT licence."),
        ("ProductName", "Pelmor"),
        ("FileVersion", product["PELMOR_VERSION_SHORT"]),
        ("ProductVersion", product["PELMOR_VERSION_SHORT"]),
        ("InternalName", "Pelmor" + product["PELMOR_VERSION_TEXT"]),
        ("OriginalFilename", "Pelmor" + product["PELMOR_VERSION_TEXT"] + ".exe"),
    ]


# (id, width and height, colours) of the images of icon group 1, in order:
# the three the window has always carried, then the 32-bit ones with alpha
# (colours 0), which modern Windows shows.
ICON_IMAGES = [(30001, 32, 2), (30002, 32, 16), (30003, 16, 16)] + [
    (30004 + i, size, 0) for i, size in enumerate(make_icon.TRUE_COLOUR_SIZES)]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

failures = []


def check(passed, what):
    if not passed:
        failures.append(what)
    return passed


def resources(pe):
    """{(type, id, language): bytes} of every resource."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for rid in rtype.directory.entries:
            for lang in rid.directory.entries:
                data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
                found[(rtype.id, rid.id, lang.id)] = data
    return found


def check_headers(pe):
    check(pe.OPTIONAL_HEADER.Magic == 0x10B, "not a PE32 image")
    check(pe.FILE_HEADER.Machine == 0x14C, "machine is not i386")
    check(pe.OPTIONAL_HEADER.Subsystem == 2, f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, not Windows GUI (2)")
    imported = set()
    for entry in pe.DIRECTORY_ENTRY_IMPORT:
        dll = entry.dll.decode().lower()
        check(dll in SYSTEM_DLLS, f"imports {dll}, which is no system DLL")
        imported |= {(dll, imp.name.decode()) for imp in entry.imports if imp.name}
    for dll, name in sorted(REQUIRED_IMPORTS - imported):
        check(False, f"does not import {name} from {dll}")


def check_manifest(data):
    check(data.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'),
          "manifest does not start with the UTF-8, standalone XML declaration")
    ns = "{urn:schemas-microsoft-com:asm.v1}"
    root = ET.fromstring(data)
    check(root.tag == ns + "assembly", f"manifest root is {root.tag}")
    check(root.get("manifestVersion") == "1.0", "manifestVersion is not 1.0")
    children = list(root)
    check([c.tag for c in children] == [ns + "assemblyIdentity", ns + "description", ns + "dependency"],
          f"manifest elements are {[c.tag.replace(ns, '') for c in children]}")
    if len(children) != 3:
        return
    identity, description, dependency = children
    own = dict(identity.attrib)
    check(own.pop("name", "") != "", "the program's assembly identity has no name")
    check(own == {"version": "1.0.0.0", "processorArchitecture": "X86", "type": "win32"},
          f"the program's assembly identity is {identity.attrib}")
    check(description.text == "Manifest definition", f"manifest description is {description.text!r}")
    dependent = dependency.findall(f"{ns}dependentAssembly/{ns}assemblyIdentity")
    check(len(dependency) == 1 and len(dependent) == 1, "the dependency is not exactly one assembly")
    check(bool(dependent) and dependent[0].attrib == {
        "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
        "processorArchitecture": "X86", "publicKeyToken": "6595b64144ccf1df", "language": "*"},
        f"the Common-Controls dependency is {dependent[0].attrib if dependent else None}")


def check_version(pe, product):
    fixed = pe.VS_FIXEDFILEINFO[0]
    major, minor, patch = (int(product["PELMOR_VERSION_" + part]) for part in ("MAJOR", "MINOR", "PATCH"))
    most, least = major << 16 | minor, patch << 16
    expected = {"Signature": 0xFEEF04BD, "FileVersionMS": most, "FileVersionLS": least,
                "ProductVersionMS": most, "ProductVersionLS": least, "FileFlagsMask": 0,
                "FileFlags": 0, "FileOS": 4, "FileType": 1, "FileSubtype": 0,
                "FileDateMS": 0, "FileDateLS": 0}
    for field, value in expected.items():
        actual = getattr(fixed, field)
        check(actual == value, f"version {field} is {actual:#x}, not {value:#x}")
    blocks = pe.FileInfo[0]
    check([b.Key for b in blocks] == [b"VarFileInfo", b"StringFileInfo"],
          f"version blocks are {[b.Key for b in blocks]}, not the translation list ahead of the strings")
    for block in blocks:
        if block.Key == b"VarFileInfo":
            translations = [var.entry for var in block.Var]
            check(translations == [{b"Translation": "0x0409 0x04b0"}], f"translations are {translations}")
        if block.Key == b"StringFileInfo":
            check([t.LangID for t in block.StringTable] == [b"040904B0"],
                  f"string tables are {[t.LangID for t in block.StringTable]}")
            if block.StringTable:
                strings = [(k.decode(), v.decode()) for k, v in block.StringTable[0].entries.items()]
                check(strings == version_strings(product), f"version strings are {strings}")


def check_icons(found):
    group = found.get((RT_GROUP_ICON, 1, ENGLISH_US))
    if not check(group is not None, "no icon group 1"):
        return
    reserved, kind, count = struct.unpack_from("<HHH", group)
    check((reserved, kind, count) == (0, 1, len(ICON_IMAGES)) and len(group) == 6 + 14 * count,
          f"icon group header is {(reserved, kind, count)}")
    made = {ident: data for ident, _, _, data in make_icon.icon_images(ICON_PNGS)}
    for i, (ident, size, colours) in enumerate(ICON_IMAGES[:count]):
        width, height, colour_count, _, planes, bits, length, entry_id = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * i)
        bit_count = colours.bit_length() - 1 if colours else 32
        check((entry_id, width, height, colour_count, planes, bits) == (ident, size % 256, size % 256, colours, 1, bit_count),
              f"icon group entry {i} is {(entry_id, width, height, colour_count, planes, bits)}")
        image = found.get((RT_ICON, ident, ENGLISH_US))
        if not check(image is not None, f"no icon image {ident}"):
            continue
        check(length == len(image), f"icon group gives image {ident} {length} bytes, it has {len(image)}")
        if colours == 0:
            check_true_colour(ident, size, image)
            check(image == made.get(ident), f"icon image {ident} is not the one made from ui/icons")
            continue
        header_size, w, h, planes, bits = struct.unpack_from("<IiiHH", image)
        check((header_size, w, h, planes, bits) == (40, size, 2 * size, 1, bit_count),
              f"icon image {ident} header is {(header_size, w, h, planes, bits)}")
        row = lambda pixels, depth: (pixels * depth + 31) // 32 * 4
        want = 40 + 4 * colours + size * row(size, bit_count) + size * row(size, 1)
        if not check(len(image) == want, f"icon image {ident} has {len(image)} bytes, not {want}"):
            continue
        # The window must show the same outline as the Linux one: the AND mask
        # is the PNG's transparency, whatever the colours became.
        png = f"pelmor-{size}.png"
        mask_start, stride = want - size * row(size, 1), row(size, 1)
        mask = [[image[mask_start + stride * (size - 1 - y) + x // 8] >> (7 - x % 8) & 1 for x in range(size)]
                for y in range(size)]
        clear = [[int(a < 128) for _, _, _, a in line] for line in make_icon.read_png(ICON_PNGS / png)]
        check(mask == clear, f"icon image {ident}'s transparent pixels are not those of ui/icons/{png}")
        check(image == made.get(ident), f"icon image {ident} is not the one made from ui/icons/{png}")


def check_true_colour(ident, size, image):
    """A 32-bit image shows the Linux icon's own pixels, alpha included: the
    PNG itself at 256, its DIB at the other sizes (24 is the 48 halved)."""
    if size == 256:
        check(image.startswith(PNG_SIGNATURE), f"icon image {ident} (256 pixels) is not a PNG")
        return
    header_size, w, h, planes, bits = struct.unpack_from("<IiiHH", image)
    check((header_size, w, h, planes, bits) == (40, size, 2 * size, 1, 32),
          f"icon image {ident} header is {(header_size, w, h, planes, bits)}")
    mask_stride = (size + 31) // 32 * 4
    if not check(len(image) == 40 + 4 * size * size + size * mask_stride,
                 f"icon image {ident} has {len(image)} bytes for {size}x{size} pixels"):
        return
    if size == 24:
        return  # no PNG of its own to compare with
    png = make_icon.read_png(ICON_PNGS / f"pelmor-{size}.png")
    pixels = [[tuple(image[40 + 4 * (size * (size - 1 - y) + x) + c] for c in (2, 1, 0, 3))
               for x in range(size)] for y in range(size)]
    check(pixels == png, f"icon image {ident}'s pixels are not those of ui/icons/pelmor-{size}.png")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    product = product_env.read(sys.argv[1])
    pe = pefile.PE(sys.argv[2])
    check_headers(pe)
    found = resources(pe)
    wanted = {(RT_MANIFEST, 1, ENGLISH_US), (RT_VERSION, 1, ENGLISH_US), (RT_GROUP_ICON, 1, ENGLISH_US)} | {
        (RT_ICON, ident, ENGLISH_US) for ident, _, _ in ICON_IMAGES}
    check(set(found) == wanted, f"resources are {sorted(found)}, not {sorted(wanted)}")
    if (RT_MANIFEST, 1, ENGLISH_US) in found:
        check_manifest(found[(RT_MANIFEST, 1, ENGLISH_US)])
    check_version(pe, product)
    check_icons(found)
    for failure in failures:
        print(f"check_resources: {failure}")
    if failures:
        sys.exit(1)
    print(f"check_resources: {sys.argv[2]} is a 32-bit GUI program with the expected resources")


if __name__ == "__main__":
    main()
