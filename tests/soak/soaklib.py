"""What the soak scripts share: the game's files read from outside (save
records, level files, analytics events) and the board's cell positions in
the design units of an input script."""
import json
import os
import struct
import zlib

MARKER = b"QMWORD1"
KEY = b"quillmarsh-words"
RECORDS = ["UserData", "SettingData", "ClassicLevelData", "DailyChallengeData", "DailyChallengeLevelData",
           "GuideSaveData", "BiReportData", "ActivitySaveData"]


def unscramble(data):
    if not data.startswith(MARKER):
        return data
    body = data[len(MARKER):]
    return bytes(b ^ KEY[i % len(KEY)] for i, b in enumerate(body))


class TornRecord(Exception):
    pass


def _cbor(data, at):
    """One CBOR item at `at`: (value, next offset). The subset the saves use."""
    head = data[at]
    major, info = head >> 5, head & 31
    at += 1
    if info < 24:
        arg = info
    elif info in (24, 25, 26, 27):
        n = 1 << (info - 24)
        arg = int.from_bytes(data[at:at + n], "big")
        if major == 7 and info in (25, 26, 27):
            fmt = {25: ">e", 26: ">f", 27: ">d"}[info]
            return struct.unpack(fmt, data[at:at + n])[0], at + n
        at += n
    else:
        raise TornRecord("unsupported CBOR item 0x%02x" % head)
    if major == 0:
        return arg, at
    if major == 1:
        return -1 - arg, at
    if major in (2, 3):
        raw = data[at:at + arg]
        return (raw.decode("utf-8") if major == 3 else raw), at + arg
    if major == 4:
        out = []
        for _ in range(arg):
            v, at = _cbor(data, at)
            out.append(v)
        return out, at
    if major == 5:
        out = {}
        for _ in range(arg):
            k, at = _cbor(data, at)
            v, at = _cbor(data, at)
            out[k] = v
        return out, at
    if major == 7:
        return {20: False, 21: True, 22: None}.get(arg), at
    raise TornRecord("unsupported CBOR major type %d" % major)


def read_record(path, key):
    """The record in a save file; None when there is no file. Raises
    TornRecord for anything that is not a whole record."""
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    if len(data) < 16 or data[:4] != b"QMSV":
        raise TornRecord("%s: not a save file" % path)
    length, crc = struct.unpack("<II", data[8:16])
    payload = data[16:]
    if len(payload) != length or zlib.crc32(payload) != crc:
        raise TornRecord("%s: cut short or damaged" % path)
    doc, end = _cbor(payload, 0)
    if end != len(payload) or key not in doc:
        raise TornRecord("%s: no %s record" % (path, key))
    return doc[key]


def read_records(data_dir):
    saves = os.path.join(data_dir, "Saves")
    return {k: read_record(os.path.join(saves, k + ".bin"), k) for k in RECORDS}


def events(data_dir):
    path = os.path.join(data_dir, "analytics", "events.jsonl")
    out = []
    if os.path.exists(path):
        for line in open(path, encoding="utf-8", errors="replace"):
            try:
                out.append(json.loads(line))
            except ValueError:
                pass  # a line cut by a kill
    return out


# The board's predefined layouts: rows, columns, cell size, left, right,
# top and bottom paddings and height, as the word board keeps them.
_LAYOUTS = {(4, 4): (238, 33, 33, 29, 40, 1021), (5, 5): (192, 29, 29, 23, 34, 1018),
            (6, 6): (163, 20, 20, 16, 26, 1019), (7, 6): (163, 20, 20, 16, 26, 1182),
            (8, 7): (140, 20, 20, 16, 26, 1162), (9, 8): (122, 20, 20, 16, 26, 1140),
            (10, 9): (109, 19, 19, 16, 24, 1130)}
# The board's centre on the level screen, design units, y down.
_BOARD_CENTRE = (540.0, 2135 / 2 + 300)


def cell_centre(rows, cols, x, y):
    g, left, _right, top, _bottom, height = _LAYOUTS[(rows, cols)]
    board_left = _BOARD_CENTRE[0] - 1018 / 2
    board_top = _BOARD_CENTRE[1] - height / 2
    return board_left + left + g * (x + 0.5), board_top + top + g * (y + 0.5)


def level_map(assets, name):
    text = unscramble(open(os.path.join(assets, "WordMap", name + ".json"), "rb").read())
    return json.loads(text)


def answer_swipes(level, first_frame, gap=40, ms=300):
    """Script lines swiping every answer of a level, one every `gap` frames."""
    lines = []
    frame = first_frame
    for line in level["Lines"]:
        a, b = line["EndPoint1"], line["EndPoint2"]
        x1, y1 = cell_centre(level["Row"], level["Column"], a["x"], a["y"])
        x2, y2 = cell_centre(level["Row"], level["Column"], b["x"], b["y"])
        lines.append("%d swipe %.0f %.0f %.0f %.0f %d" % (frame, x1, y1, x2, y2, ms))
        frame += gap
    return lines, frame
