"""The main window as its form describes it, read from app/form1.h, the one
description both toolkits build the window from, so that the window tests
hold the window to it and never to a copy of its figures.

CAPTION   the window's caption
FRAME     the frame's place and size on the screen: [left, top, width, height]
CONTROLS  each control's place in the client area, (left, top, width, height),
          by name, in the order the form makes them, which is the tab order
"""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "form1.h")

# One description: its type, its name (a form's is followed by its caption)
# and its rectangle.
_DESCRIPTION = re.compile(
    r'(\w+)Description\s+k\w+\s*\{\s*"(\w+)",\s*(?:"([^"]*)",\s*)?'
    r'\{\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+)\s*\}')


def _read():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    found = _DESCRIPTION.findall(text)
    forms = [d for d in found if d[0] == "Form"]
    controls = [d for d in found if d[0] != "Form"]
    # Every description the header makes must have been read, or a control
    # written another way would go unchecked.
    if len(found) != len(re.findall(r"Description\s+k\w+\s*\{", text)) or len(forms) != 1 \
            or not controls:
        raise RuntimeError("cannot read the form's descriptions from " + HEADER)
    caption = forms[0][2]
    frame = [int(v) for v in forms[0][3:]]
    return caption, frame, {d[1]: tuple(int(v) for v in d[3:]) for d in controls}


CAPTION, FRAME, CONTROLS = _read()
