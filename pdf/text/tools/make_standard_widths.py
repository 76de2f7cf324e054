#!/usr/bin/env python3
"""Writes pdf/text/StandardFontWidths.cpp, the advance widths of the writer's standard fonts.

The widths come from the AFM files of the URW base fonts (Debian package fonts-urw-base35),
which are metric twins of the standard PDF fonts. Text fonts are laid out in WinAnsiEncoding by
glyph name; the two symbol fonts keep their built-in encodings. A few codes get fixed values on
top of the published metrics, which the writer has always used for them.

Usage: make_standard_widths.py [AFM folder] > pdf/text/StandardFontWidths.cpp
Run it once; the output is committed.
"""
import os
import sys

AFM_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/type1/urw-base35"

# WinAnsiEncoding: glyph name of every code from 32 to 255; None where it has no character.
WIN_ANSI = {}
_names = (
    "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright "
    "asterisk plus comma hyphen period slash zero one two three four five six seven eight nine "
    "colon semicolon less equal greater question at A B C D E F G H I J K L M N O P Q R S T U V "
    "W X Y Z bracketleft backslash bracketright asciicircum underscore grave a b c d e f g h i j "
    "k l m n o p q r s t u v w x y z braceleft bar braceright asciitilde"
).split()
for i, n in enumerate(_names):
    WIN_ANSI[32 + i] = n
_high = (
    "Euro - quotesinglbase florin quotedblbase ellipsis dagger daggerdbl circumflex perthousand "
    "Scaron guilsinglleft OE - Zcaron - - quoteleft quoteright quotedblleft quotedblright bullet "
    "endash emdash tilde trademark scaron guilsinglright oe - zcaron Ydieresis space exclamdown "
    "cent sterling currency yen brokenbar section dieresis copyright ordfeminine guillemotleft "
    "logicalnot hyphen registered macron degree plusminus twosuperior threesuperior acute mu "
    "paragraph periodcentered cedilla onesuperior ordmasculine guillemotright onequarter onehalf "
    "threequarters questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla "
    "Egrave Eacute Ecircumflex Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve "
    "Oacute Ocircumflex Otilde Odieresis multiply Oslash Ugrave Uacute Ucircumflex Udieresis "
    "Yacute Thorn germandbls agrave aacute acircumflex atilde adieresis aring ae ccedilla egrave "
    "eacute ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute "
    "ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn "
    "ydieresis"
).split()
assert len(_high) == 128, len(_high)
for i, n in enumerate(_high):
    WIN_ANSI[128 + i] = None if n == "-" else n
WIN_ANSI[127] = None


def read_afm(name):
    by_name, by_code = {}, {}
    with open(os.path.join(AFM_DIR, name + ".afm"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(
                part.strip().split(" ", 1) for part in line.split(";") if part.strip()
            )
            code, width, glyph = int(fields["C"]), int(fields["WX"]), fields["N"]
            by_name[glyph] = width
            if code >= 0:
                by_code[code] = width
    return by_name, by_code


def text_table(afm, control, undefined, undefined_codes, fixed):
    by_name, _ = read_afm(afm)
    widths = []
    for code in range(256):
        if code < 32:
            widths.append(control)
        elif code in fixed:
            widths.append(fixed[code])
        elif WIN_ANSI.get(code) is None:
            assert code in undefined_codes, code
            widths.append(undefined)
        else:
            widths.append(by_name[WIN_ANSI[code]])
    return widths


def symbol_table(afm, defaults):
    _, by_code = read_afm(afm)
    widths = []
    for code in range(256):
        if code in defaults:
            widths.append(defaults[code])
        else:
            if code not in by_code:
                sys.exit(f"{afm}: no width for code {code}")
            widths.append(by_code[code])
    return widths


UNDEFINED = (127, 129, 141, 143, 144, 157)
SANS_FIXED = {175: 552, 177: 549, 181: 576, 247: 549}
SERIF_FIXED = {175: 500, 177: 549, 181: 576, 247: 549}

# Each standard font and the URW twin with the same metrics.
tables = [
    ("kSansRegular", text_table("NimbusSans-Regular", 272, 750, UNDEFINED, SANS_FIXED)),
    ("kSansItalic", text_table("NimbusSans-Regular", 259, 750, UNDEFINED, SANS_FIXED)),
    ("kSansBold", text_table("NimbusSans-Bold", 311, 750, UNDEFINED, SANS_FIXED)),
    ("kSansBoldItalic", text_table("NimbusSans-Bold", 311, 750, UNDEFINED, SANS_FIXED)),
    ("kSerifRegular", text_table("NimbusRoman-Regular", 333, 778, UNDEFINED, SERIF_FIXED)),
    ("kSerifBold", text_table("NimbusRoman-Bold", 333, 778, UNDEFINED, SERIF_FIXED)),
    ("kSerifItalic", text_table("NimbusRoman-Italic", 333, 778, UNDEFINED, SERIF_FIXED)),
    ("kSerifBoldItalic", text_table("NimbusRoman-BoldItalic", 333, 778, UNDEFINED, SERIF_FIXED)),
    ("kMonospaced", [600] * 256),
]
sym_defaults = {c: 332 for c in range(30)}
sym_defaults.update({30: 600, 31: 600, 240: 600, 255: 600})
sym_defaults.update({c: 600 for c in range(127, 161)})
tables.append(("kSymbol", symbol_table("StandardSymbolsPS", sym_defaults)))
ding_defaults = {c: 600 for c in range(32)}
ding_defaults.update({127: 0, 240: 0, 255: 0})
ding_defaults.update({c: 0 for c in range(142, 161)})
tables.append(("kDingbats", symbol_table("D050000L", ding_defaults)))

# The slanted sans-serif faces share the upright widths (apart from the control codes).
italic = text_table("NimbusSans-Italic", 259, 750, UNDEFINED, SANS_FIXED)
bold_italic = text_table("NimbusSans-BoldItalic", 311, 750, UNDEFINED, SANS_FIXED)
assert italic == dict(tables)["kSansItalic"], "sans italic differs from upright"
assert bold_italic == dict(tables)["kSansBoldItalic"], "sans bold italic differs from bold"

out = sys.stdout
out.write("// Generated by pdf/text/tools/make_standard_widths.py from the URW base font metrics.\n")
out.write("// Do not edit: change the generator and run it again.\n")
out.write('#include "pdf/text/StandardFontWidths.h"\n\nnamespace vantrel::StandardFontWidths {\n')
for name, widths in tables:
    out.write(f"\nconst WidthTable {name} = {{\n")
    for row in range(16):
        out.write("    " + ", ".join(str(w) for w in widths[row * 16:(row + 1) * 16]) + ",\n")
    out.write("};\n")
out.write("\n} // namespace vantrel::StandardFontWidths\n")
