# scenarios.py - what a blind user does and must hear, as a table.
#
# Each row starts from an empty box. Steps:
#   Type(text, every)  types key by key; marks "typed" at the last key
#   Wait(seconds)
#   Settle()           waits until Orca has finished speaking, as a user
#                      listening to each answer would
#   Key(keys, mark)    presses keys (X keysym names); marks `mark` (default:
#                      the keys in lower case)
#   Paste(text)        puts text on the clipboard and presses Ctrl+V;
#                      marks "paste"
# Checks:
#   Hear(pattern, after)   what Orca said after the mark, joined in order
#                          with " | ", matches `pattern` (a regular
#                          expression) and the match played to its end.
#                          The group named "at" or "at2" (else the match) is
#                          what the delay is measured to.
#   Quiet(pattern, until)  nothing Orca said from the row's start to the
#                          mark matches `pattern`
#   Clipboard(text)        the clipboard holds `text` at the row's end
from collections import namedtuple

Type = namedtuple("Type", "text every", defaults=[0.15])
Wait = namedtuple("Wait", "seconds")
Settle = namedtuple("Settle", "")
Key = namedtuple("Key", "keys mark", defaults=[None])
Paste = namedtuple("Paste", "text")
Hear = namedtuple("Hear", "pattern after")
Quiet = namedtuple("Quiet", "pattern until")
Clipboard = namedtuple("Clipboard", "text")
# `targets`: where the row applies ("qt" the window, "web" the page).
Row = namedtuple("Row", "name steps checks targets", defaults=[("qt", "web")])

RESULT = r"(?P<at>42)\b"
# The reason for "1/": a number is missing after the operator.
REASON = r"(?P<at>missing)"
LONG = "1+" * 16400 + "1"   # longer than the 32,767 characters a line holds

ROWS = [
    Row("result after the pause", [Type("6*7"), Wait(3.0)],
        [Hear(RESULT, "typed")]),
] + [
    Row("Enter %.1f s after the last key" % pause,
        [Type("6*7"), Wait(pause), Key("Return")],
        # Heard in full at least once, and Enter says it whatever came before.
        [Hear(RESULT, "typed"), Hear(RESULT, "return")])
    for pause in (0.1, 0.3, 0.6, 1.0, 1.6, 3.0)
] + [
    Row("failing line: quiet while typed, the reason on Enter",
        [Type("1/", every=0.4), Wait(2.0), Key("Return")],
        [Quiet(r"missing|\bnumber\b", "return"), Hear(REASON, "return")]),
    Row("F1 with a result", [Type("2^10"), Wait(2.5), Key("F1")],
        [Hear(r"(?P<at>1024)", "f1")]),
    Row("F1 without a result", [Type("1/"), Wait(1.5), Key("F1")],
        [Quiet(r"missing", "f1"), Hear(REASON, "f1")]),
    Row("Up over a result: the line, then its result",
        [Type("6*7"), Key("Return"), Settle(), Type("5"), Settle(), Key("Up")],
        [Hear(r"6\*7.*?" + RESULT, "up")]),
    Row("Up and Down over a failing line: the line, then its reason",
        [Type("1/"), Key("Return"), Settle(), Type("6*7"), Key("Return"), Settle(),
         Type("5"), Settle(), Key("Up", "up1"), Settle(), Key("Up", "up2"), Settle(),
         Key("Down"), Settle(), Key("Up", "up3")],
        [Hear(r"1/.*?" + REASON, "up2"), Hear(r"6\*7.*?" + RESULT, "down"),
         Hear(r"1/.*?" + REASON, "up3")]),
    Row("Copy says what it copied", [Type("6*7"), Wait(2.0), Key("ctrl+c")],
        [Hear(r"Copied (?P<at>42)", "ctrl+c"), Clipboard("42")]),
    Row("long paste: the cut note with the result",
        [Paste(LONG), Wait(2.5)],
        [Hear(r"(?P<at>16384).*?\bcut\b|\bcut\b.*?(?P<at2>16384)", "paste")]),
    # Orca's desktop keys: KP_Up reads the current line of the flat review
    # (the box), KP_Page_Up the next (the result); KP_Enter is where-am-I.
    Row("flat review reaches the result",
        [Type("6*7"), Wait(2.5), Key("KP_Up"), Settle(), Key("KP_Page_Up")],
        [Hear(RESULT, "kp_page_up")], ("qt",)),
    # Orca 43's where-am-I on a text box speaks only its name, role, text and
    # selection, never a related object or description: the result could
    # reach it only through the box's name, which would change what focus
    # says ("Expression text"). Kept to run by hand (--only where-am-I) and
    # not required; flat review above reaches the result.
    Row("where-am-I reaches the result",
        [Type("6*7"), Wait(2.5), Key("KP_Enter")],
        [Hear(RESULT, "kp_enter")], ()),
]
