#!/usr/bin/env python3
"""Builds the game's content under assets/ from the word lists in data/.

Output: the level files (assets/WordMap), the configuration tables, the
string table and the bonus-word lexicon (assets/Config), and the A/B variant
tables (assets/AbConfig). Everything is drawn from fixed seeds, so a rerun
over the same inputs writes the same bytes. See README.md.
"""

import json
import random
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
DATA = HERE / "data"
ASSETS = ROOT / "assets"
DICTIONARY = Path("/usr/share/dict/american-english")

SEED = 20260101

# The board's predefined layouts, rows x columns, smallest first.
LAYOUTS = [(4, 4), (5, 5), (6, 6), (7, 6), (8, 7), (9, 8), (10, 9)]

# (first level, rows, columns, words) for the classic catalogue.
CLASSIC_STAGES = [
    (1, 4, 4, 3),
    (11, 5, 5, 4),
    (31, 6, 6, 5),
    (71, 7, 6, 6),
    (121, 8, 7, 7),
    (181, 9, 8, 8),
    (241, 10, 9, 9),
]
CLASSIC_COUNT = 300

# Directions as (dx, dy), x the column and y the row (row 0 at the top).
RIGHT, DOWN, DOWN_RIGHT = (1, 0), (0, 1), (1, 1)
ALL_DIRECTIONS = [(1, 0), (1, 1), (1, -1), (-1, 0), (-1, 1), (-1, -1), (0, 1), (0, -1)]

THEME, ANTONYM, SYNONYM, SENTENCE, RHYME = 0, 1, 2, 3, 4

# Prompt words the tutorial points at on the first level of each twister kind.
GUIDE_PAIRS = {41: ("dark", "light"), 51: ("hope", "wish"), 61: ("chop", "shop")}
TWISTER_TITLES = {ANTONYM: "Opposites", SYNONYM: "Synonyms", RHYME: "Rhymes"}

# Letters for the filler cells, weighted roughly as English text.
LETTER_WEIGHTS = {
    "A": 8, "B": 2, "C": 3, "D": 4, "E": 11, "F": 2, "G": 2, "H": 4, "I": 7, "J": 1, "K": 1, "L": 5, "M": 3,
    "N": 6, "O": 7, "P": 3, "Q": 1, "R": 7, "S": 6, "T": 7, "U": 3, "V": 1, "W": 2, "X": 1, "Y": 2, "Z": 1,
}
FILL_LETTERS = [letter for letter, weight in LETTER_WEIGHTS.items() for _ in range(weight)]


class ContentError(Exception):
    pass


# ---------------------------------------------------------------- inputs


def read_lines(name):
    lines = []
    for raw in (DATA / name).read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if line and not line.startswith("#"):
            lines.append(line)
    return lines


def read_scrambler():
    """Marker and key as the game holds them, so the two never drift apart."""
    header = (ROOT / "game/data/levels/DataScrambler.h").read_text(encoding="utf-8")
    marker = re.search(r'Marker\s*=\s*"([^"]*)"', header)
    key = re.search(r'Key\s*=\s*"([^"]*)"', header)
    if not marker or not key:
        raise ContentError("game/data/levels/DataScrambler.h: Marker or Key not found")
    marker, key = marker.group(1).encode("utf-8"), key.group(1).encode("utf-8")
    if len(marker) != 7 or len(key) != 16:
        raise ContentError("game/data/levels/DataScrambler.h: the marker must be 7 bytes and the key 16")
    return marker, key


def scramble(data, marker, key):
    return marker + bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


def read_dictionary():
    if not DICTIONARY.exists():
        raise ContentError(f"{DICTIONARY} is missing: install the Debian package wamerican")
    return DICTIONARY.read_text(encoding="utf-8").splitlines()


def build_lexicon(dictionary):
    excluded = set(read_lines("excluded_words.txt"))
    words = sorted({w for w in dictionary if re.fullmatch(r"[a-z]{3,}", w)} - excluded)
    return words, excluded


def read_themes():
    themes = []
    for line in read_lines("themes.txt"):
        title, _, words = line.partition(":")
        unique = list(dict.fromkeys(words.split()))
        themes.append((title.strip(), unique))
    return themes


def read_pairs(name):
    pairs = []
    for line in read_lines(name):
        parts = line.split()
        if len(parts) != 2:
            raise ContentError(f"data/{name}: expected two words in {line!r}")
        pairs.append((parts[0], parts[1]))
    return pairs


def read_quotes():
    quotes = []
    for line in read_lines("quotes.txt"):
        text, _, author = line.rpartition("|")
        text, author = text.strip(), author.strip()
        if not text or not author:
            raise ContentError(f"data/quotes.txt: expected 'quote | author' in {line!r}")
        if "@" in text:
            raise ContentError(f"data/quotes.txt: '@' marks a gap and may not stand in {line!r}")
        gaps = re.findall(r"\[([^\]]*)\]", text)
        sentence = re.sub(r"\[[^\]]*\]", "@", text)
        quotes.append((sentence, [g.lower() for g in gaps], author))
    return quotes


def check_words(words, known, where):
    for w in words:
        if not re.fullmatch(r"[a-z]{3,}", w):
            raise ContentError(f"{where}: {w!r} is not a word of three or more letters")
        if w not in known:
            raise ContentError(f"{where}: {w!r} is not in {DICTIONARY}")


# ---------------------------------------------------------------- grids


def apart(words):
    """No word reads inside another, forwards or backwards: a word inside a
    longer answer would be found again along part of that answer's line."""
    for a in words:
        for b in words:
            if a is not b and (a in b or a[::-1] in b):
                return False
    return len(set(words)) == len(words)


def try_place(words, rows, cols, directions, rng):
    grid = [[None] * cols for _ in range(rows)]
    placements = {}
    for word in sorted(words, key=len, reverse=True):
        n = len(word)
        spots = []
        for dx, dy in directions:
            for y in range(rows):
                for x in range(cols):
                    ex, ey = x + dx * (n - 1), y + dy * (n - 1)
                    if not (0 <= ex < cols and 0 <= ey < rows):
                        continue
                    if all(grid[y + dy * i][x + dx * i] in (None, word[i].upper()) for i in range(n)):
                        spots.append((x, y, dx, dy))
        if not spots:
            return None
        x, y, dx, dy = rng.choice(spots)
        for i in range(n):
            grid[y + dy * i][x + dx * i] = word[i].upper()
        placements[word] = ((x, y), (x + dx * (n - 1), y + dy * (n - 1)))
    return grid, placements


def cells(start, end):
    (x, y), (ex, ey) = start, end
    n = max(abs(ex - x), abs(ey - y)) + 1
    dx = (ex > x) - (ex < x)
    dy = (ey > y) - (ey < y)
    return [(x + dx * i, y + dy * i) for i in range(n)]


def full_lines(grid):
    """Every maximal line of the grid in the 8 directions, with its cells."""
    rows, cols = len(grid), len(grid[0])
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        for y in range(rows):
            for x in range(cols):
                px, py = x - dx, y - dy
                if 0 <= px < cols and 0 <= py < rows:
                    continue  # not the first cell of its line
                line, cx, cy = [], x, y
                while 0 <= cx < cols and 0 <= cy < rows:
                    line.append((cx, cy))
                    cx, cy = cx + dx, cy + dy
                text = "".join(grid[cy][cx] for cx, cy in line)
                yield text, line
                yield text[::-1], line[::-1]


def word_pattern(words):
    # A lookahead finds overlapping occurrences too.
    alternatives = "|".join(sorted({w.upper() for w in words}, key=len, reverse=True))
    return re.compile(f"(?=({alternatives}))")


def violations(grid, placements, pattern):
    """Cells of every reading of an answer off its own line, and of every
    excluded word, in the pattern's words."""
    own = {}
    for word, (start, end) in placements.items():
        own.setdefault(word.upper(), set()).update({(start, end), (end, start)})
    for text, line in full_lines(grid):
        for match in pattern.finditer(text):
            word = match.group(1)
            cells_of = line[match.start():match.start() + len(word)]
            if (cells_of[0], cells_of[-1]) not in own.get(word, ()):
                yield word, cells_of


def repeats(grid, placements):
    """Answers that can also be read along a line that is not their own."""
    if not placements:
        return []
    return [w for w, _ in violations(grid, placements, word_pattern(placements))]


def build_grid(words, rows, cols, directions, rng, excluded):
    pattern = word_pattern(list(words) + list(excluded))
    for _ in range(200):
        placed = try_place(words, rows, cols, directions, rng)
        if placed is None:
            continue
        grid, placements = placed
        filled = [[c if c else rng.choice(FILL_LETTERS) for c in row] for row in grid]
        # Re-draw filler letters under each bad reading until none is left;
        # a reading made only of answer letters needs another placement.
        for _ in range(2000):
            bad = next(violations(filled, placements, pattern), None)
            if bad is None:
                return filled, placements
            free = [(x, y) for x, y in bad[1] if grid[y][x] is None]
            if not free:
                break
            x, y = rng.choice(free)
            filled[y][x] = rng.choice(FILL_LETTERS)
    return None


def word_map(map_id, kind, grid, placements, answers, prompts, hidden, title, sentence, theme_id):
    lines = []
    for word in answers:
        (x1, y1), (x2, y2) = placements[word]
        lines.append({
            "EndPoint1": {"x": x1, "y": y1},
            "EndPoint2": {"x": x2, "y": y2},
            "Color": {"r": 255, "g": 255, "b": 255, "a": 255},
        })
    return {
        "ID": map_id,
        "SearchType": kind,
        "Row": len(grid),
        "Column": len(grid[0]),
        "Lines": lines,
        "Title": title,
        "CharID": [ord(c) for row in grid for c in row],
        "PromptWords": [p.upper() for p in prompts],
        "AnswerWords": [a.upper() for a in answers],
        "HiddenWords": [h.upper() for h in hidden],
        "Sentence": sentence,
        "ThemeID": theme_id,
    }


# ---------------------------------------------------------------- levels


def classic_stage(level):
    stage = CLASSIC_STAGES[0]
    for s in CLASSIC_STAGES:
        if level >= s[0]:
            stage = s
    return stage[1:]


def classic_directions(level):
    if level <= 3:
        return [RIGHT, DOWN]
    if level <= 10:
        return [RIGHT, DOWN, DOWN_RIGHT]
    if level <= 30:
        return [RIGHT, DOWN, DOWN_RIGHT, (-1, 0), (0, -1)]
    return ALL_DIRECTIONS


def classic_kind(level):
    if level in (41, 46):
        return ANTONYM
    if level in (51, 56):
        return SYNONYM
    if level == 61:
        return RHYME
    if level > 61:
        return {1: ANTONYM, 4: SYNONYM, 7: RHYME}.get(level % 10, THEME)
    return THEME


def hidden_count(level):
    if level < 11 or level % 4 != 3:
        return 0
    return 2 if level >= 161 and level % 8 == 7 else 1


def max_word_length(level, rows, cols):
    if level <= 10:
        return 4
    return min(max(rows, cols), cols + 2)


def pick_theme_words(themes, order, cursor, previous, count, longest, rng):
    for step in range(len(order)):
        index = order[(cursor + step) % len(order)]
        title, words = themes[index]
        if title == previous:
            continue
        fitting = [w for w in words if 3 <= len(w) <= longest]
        if len(fitting) < count:
            continue
        for _ in range(200):
            chosen = rng.sample(fitting, count)
            if apart(chosen):
                return index, chosen, (cursor + step + 1) % len(order)
    raise ContentError(f"no theme has {count} words of at most {longest} letters")


def pick_pairs(pairs, count, longest, rng, first=None):
    fitting = [p for p in pairs if 3 <= len(p[1]) <= longest and p != first]
    for _ in range(2000):
        chosen = ([first] if first else []) + rng.sample(fitting, count - (1 if first else 0))
        words = [w for p in chosen for w in p]
        if len(set(words)) == len(words) and apart([p[1] for p in chosen]):
            return chosen
    raise ContentError(f"no {count} pairs fit answers of at most {longest} letters")


def build_classic(themes, twisters, excluded, rng):
    levels = []
    order = list(range(len(themes)))
    rng.shuffle(order)
    cursor, previous = 0, None
    for level in range(1, CLASSIC_COUNT + 1):
        rows, cols, count = classic_stage(level)
        kind = classic_kind(level)
        longest = max_word_length(level, rows, cols)
        for attempt in range(50):
            hidden = []
            if kind == THEME:
                index, answers, next_cursor = pick_theme_words(themes, order, cursor, previous, count, longest, rng)
                title, theme_id = themes[index][0], index + 1
                prompts = answers
                hidden = rng.sample(answers, hidden_count(level))
            else:
                pairs = pick_pairs(twisters[kind], count, longest, rng, GUIDE_PAIRS.get(level))
                prompts, answers = [p[0] for p in pairs], [p[1] for p in pairs]
                title, theme_id = TWISTER_TITLES[kind], 0
            built = build_grid(answers, rows, cols, classic_directions(level), rng, excluded)
            if built:
                break
        else:
            raise ContentError(f"classic level {level}: no grid found")
        if kind == THEME:
            cursor, previous = next_cursor, title
        grid, placements = built
        levels.append(word_map(level, kind, grid, placements, answers, prompts, hidden, title, "", theme_id))
    return levels


def build_daily(quotes, excluded, rng):
    levels = []
    for number, (sentence, gaps, author) in enumerate(quotes, start=1):
        if len(gaps) < 2:
            raise ContentError(f"quote {number} ({author}): a daily level needs two gaps or more")
        if not apart(gaps):
            raise ContentError(f"quote {number} ({author}): gap words repeat or read inside one another")
        built = None
        for rows, cols in LAYOUTS[2:]:
            if max(len(g) for g in gaps) > max(rows, cols):
                continue
            built = build_grid(gaps, rows, cols, ALL_DIRECTIONS, rng, excluded)
            if built:
                break
        if not built:
            raise ContentError(f"quote {number} ({author}): no grid found")
        grid, placements = built
        answers = list(gaps)
        rng.shuffle(answers)
        levels.append(word_map(5000 + number, SENTENCE, grid, placements, answers, gaps, [], author, sentence, 0))
    return levels


# ---------------------------------------------------------------- checks


def check_level(m, name):
    """The level model's consistency checks, so a bad level fails here first."""
    rows, cols = m["Row"], m["Column"]
    chars = m["CharID"]
    if len(chars) != rows * cols or not all(65 <= c <= 90 for c in chars):
        raise ContentError(f"{name}: bad letters")
    grid = [[chr(chars[y * cols + x]) for x in range(cols)] for y in range(rows)]
    placements = {}
    for word, line in zip(m["AnswerWords"], m["Lines"]):
        start = (line["EndPoint1"]["x"], line["EndPoint1"]["y"])
        end = (line["EndPoint2"]["x"], line["EndPoint2"]["y"])
        if "".join(grid[y][x] for x, y in cells(start, end)) != word:
            raise ContentError(f"{name}: {word} does not lie on its line")
        placements[word.lower()] = (start, end)
    if len(m["Lines"]) != len(m["AnswerWords"]) or len(m["PromptWords"]) != len(m["AnswerWords"]):
        raise ContentError(f"{name}: lines, answers and prompts differ in count")
    if m["SearchType"] == THEME and m["PromptWords"] != m["AnswerWords"]:
        raise ContentError(f"{name}: theme prompts differ from answers")
    if m["SearchType"] == SENTENCE:
        if not set(m["PromptWords"]) <= set(m["AnswerWords"]) or m["Sentence"].count("@") != len(m["PromptWords"]):
            raise ContentError(f"{name}: sentence gaps and words disagree")
    if repeats(grid, {w: placements[w] for w in placements}):
        raise ContentError(f"{name}: an answer reads along another line")


# ---------------------------------------------------------------- tables


def csv_table(names, types, rows):
    lines = [",".join(names), ",".join(types)]
    for row in rows:
        cells_text = []
        for value in row:
            if isinstance(value, list):
                cells_text.append("[" + "|".join(str(v) for v in value) + "]")
            elif isinstance(value, float):
                cells_text.append(repr(value))
            else:
                text = str(value)
                if "," in text or "\n" in text:
                    raise ContentError(f"a plain cell may not hold {text!r}")
                cells_text.append(text)
        lines.append(",".join(cells_text))
    return "\n".join(lines) + "\n"


def classic_name(level):
    return f"classic_{level:03d}"


def daily_name(level):
    return f"daily_{level:03d}"


COUNTRIES = [
    ("France", ["Eiffel Tower", "Mont Saint-Michel", "Lavender Fields", "Loire Castles"]),
    ("Italy", ["Colosseum", "Venice Canals", "Leaning Tower", "Amalfi Coast"]),
    ("Egypt", ["Great Pyramids", "Sphinx", "Nile River", "Karnak Temple"]),
    ("Japan", ["Mount Fuji", "Cherry Blossoms", "Kyoto Shrines", "Bamboo Grove"]),
    ("Greece", ["Acropolis", "Santorini", "Meteora", "Delphi"]),
    ("China", ["Great Wall", "Forbidden City", "Li River", "Terracotta Army"]),
    ("India", ["Taj Mahal", "Ganges Banks", "Desert Forts", "Kerala Backwaters"]),
    ("Peru", ["Machu Picchu", "Lake Titicaca", "Sacred Valley", "Nazca Lines"]),
    ("Spain", ["Alhambra", "Sagrada Familia", "Windmills", "Seville Plaza"]),
    ("England", ["Big Ben", "Stonehenge", "Tower Bridge", "Lake District"]),
    ("Norway", ["Fjords", "Northern Lights", "Stave Church", "Lofoten Islands"]),
    ("Mexico", ["Chichen Itza", "Teotihuacan", "Copper Canyon", "Cenotes"]),
    ("Kenya", ["Masai Mara", "Mount Kenya", "Lake Nakuru", "Amboseli"]),
    ("Australia", ["Opera House", "Great Barrier Reef", "Uluru", "Blue Mountains"]),
]


def place_first_levels():
    first, level = [], 1
    for p in range(len(COUNTRIES) * 4):
        first.append(level)
        level += 4 + p
    if first[-1] > 1900:
        raise ContentError("the last place starts above level 1900")
    return first


def build_tables(classic_names, daily_names, prompt_rows):
    strings = {}

    def string(sid, key, text):
        if sid in strings:
            raise ContentError(f"string id {sid} is used twice")
        strings[sid] = (key, text)
        return sid

    tables = {}
    tables["MainLevelAndroid"] = csv_table(
        ["LevelID", "LevelName", "LevelNameIN"], ["int", "string", "string"],
        [[i, n, n] for i, n in enumerate(classic_names, start=1)])
    tables["MainLevelIOS"] = tables["MainLevelAndroid"]
    tables["DailyQuoteLevel"] = csv_table(
        ["LevelID", "LevelName"], ["int", "string"], [[i, n] for i, n in enumerate(daily_names, start=1)])

    bg_rows, firsts = [], place_first_levels()
    for c, (country, places) in enumerate(COUNTRIES):
        country_key = string(1001 + c, f"country_{c + 1}", country)
        for p, place in enumerate(places):
            index = c * 4 + p
            bid = index + 1
            title = string(1101 + index, f"badge_title_{bid}", place)
            content = string(1201 + index, f"badge_content_{bid}",
                             f"You reached {place} in {country}. Keep going to collect every badge!")
            bg_rows.append([bid, bid, c % 4 + 1, country_key, title, content, firsts[index],
                            f"badge_{bid:02d}", f"bg_{bid:02d}", 0.0, 3.5])
    bg_names = ["BgID", "BadgeID", "SkinID", "CountryKey", "BadgeTitleKey", "BadgeContentKey", "levelID",
                "BadgeName", "BgName", "BgSY", "BgBlur"]
    bg_types = ["int", "int", "int", "int", "int", "int", "int", "string", "string", "float", "float"]
    tables["BgSet"] = csv_table(bg_names, bg_types, bg_rows)

    tables["DailyTask"] = csv_table(
        ["Id", "Type", "Title", "Target", "RewardTypes", "RewardCount"],
        ["int", "int", "string", "int", "int[]", "int[]"],
        [
            [1, 1, "Pass 3 levels", 3, [1], [50]],
            [2, 2, "Finish the daily challenge", 1, [1, 3], [30, 1]],
            [3, 3, "Find 30 target words", 30, [1], [40]],
            [4, 4, "Reach a new place", 1, [2], [100]],
            [5, 1, "Pass 8 levels", 8, [1, 4], [100, 1]],
        ])

    tables["WordBrain"] = csv_table(
        ["Id", "Target", "RewardTypes", "RewardCount"], ["int", "int", "int[]", "int[]"],
        [
            [1, 10, [1], [20]],
            [2, 25, [300], [1]],
            [3, 45, [2], [300]],
            [4, 70, [400, 1], [1, 30]],
            [5, 100, [500, 1], [1, 50]],
        ])

    # Line colours while drawn and once found; found lines keep the black
    # letters readable (contrast of at least 4.5 to 1, checked by a test).
    colors = [("#FF8A65", "#F4511E"), ("#FFD54F", "#FFB300"), ("#AED581", "#7CB342"), ("#4DD0E1", "#00ACC1"),
              ("#64B5F6", "#1E88E5"), ("#B39DDB", "#9C7BD6"), ("#F48FB1", "#EC407A"), ("#BCAAA4", "#A1887F"),
              ("#4DB6AC", "#00897B"), ("#DCE775", "#C0CA33")]
    tables["ColorSet"] = csv_table(
        ["ColorID", "ColorDynamic", "ColorStatic"], ["int", "string", "string"],
        [[i + 1, d, s] for i, (d, s) in enumerate(colors)])
    seq_rng = random.Random(SEED + 3)
    sequences = []
    for i in range(8):
        ids = list(range(1, len(colors) + 1))
        seq_rng.shuffle(ids)
        sequences.append([i + 1, ids])
    tables["ColorSequence"] = csv_table(["SequenceID", "ColorList"], ["int", "int[]"], sequences)

    items = ["Compass", "Lantern", "Telescope", "Map", "Camera", "Suitcase", "Postcard", "Globe", "Binoculars",
             "Hat", "Kite", "Journal", "Sailboat", "Hot Air Balloon", "Passport"]
    travel_rows = []
    for i, item in enumerate(items):
        key = string(1501 + i, f"travel_item_{i + 1}", item)
        travel_rows.append([i + 1, key, f"item{i + 1:02d}_1", f"item{i + 1:02d}_2", f"item{i + 1:02d}_3"])
    tables["TravelItems"] = csv_table(
        ["ItemID", "ItemNameKey", "ItemLevel1", "ItemLevel2", "ItemLevel3"],
        ["int", "int", "string", "string", "string"], travel_rows)
    # Every item rises three times; an item never rises twice in a row.
    unlock_rng = random.Random(SEED + 4)
    while True:
        order = [i + 1 for i in range(len(items)) for _ in range(3)]
        unlock_rng.shuffle(order)
        if all(a != b for a, b in zip(order, order[1:])):
            break
    tables["ItemUnlockSequence"] = csv_table(
        ["SequenceID", "ItemID"], ["int", "int"], [[i + 1, item] for i, item in enumerate(order)])

    tips = [
        "Swipe across the letters in any of the eight directions.",
        "Words can run backwards and along diagonals.",
        "Found a word that is not on the list? It fills your bonus jar.",
        "A full bonus jar turns into coins.",
        "Stuck? A hint shows the first letter of a word.",
        "The fan blows away letters that belong to no word.",
        "Turn the board around to see the letters anew.",
        "Come back every day for a new quote to complete.",
        "Every new place brings a badge for your collection.",
        "Win a level every day to keep your streak burning.",
        "Hidden words have no prompt: look for them on your own.",
        "Opposite levels ask for the word that means the reverse.",
        "Synonym levels ask for a word of the same meaning.",
        "Rhyme levels ask for a word that sounds alike at the end.",
        "Little by little, one travels far.",
        "Well begun is half done.",
        "Slow and steady wins the race.",
        "A word a day keeps boredom away.",
        "Long words are worth a celebration.",
        "Daily tasks reward you with coins and items.",
    ]
    quote_rows = []
    for i, tip in enumerate(tips):
        quote_rows.append([i + 1, string(1601 + i, f"loading_quote_{i + 1}", tip)])
    tables["LoadingQuote"] = csv_table(["QuoteID", "ContentKey"], ["int", "int"], quote_rows)

    notes = [
        ("Your daily quote is ready", "A new quote is waiting to be completed."),
        ("Time for a puzzle", "Take a short break and find a few words."),
        ("Keep your streak", "Win a level today to keep your streak alive."),
        ("New places await", "Pass a few levels to reach your next badge."),
        ("Your bonus jar", "Bonus words turn into coins. Come and fill the jar."),
        ("Weekend words", "Relax with a few fresh puzzles."),
        ("Sunday challenge", "Finish the week with the daily challenge."),
    ]
    note_rows = []
    for i, (title, content) in enumerate(notes):
        t = string(1701 + i, f"notification_title_{i + 1}", title)
        c = string(1751 + i, f"notification_content_{i + 1}", content)
        note_rows.append([i + 1, t, c, (i + 1) % 7, 19 if i % 2 == 0 else 12, 0 if i % 2 == 0 else 30])
    tables["NotificationData"] = csv_table(
        ["id", "titleKey", "contentKey", "weekDay", "hour", "minute"],
        ["int", "int", "int", "int", "int", "int"], note_rows)

    tables["PromptAreaSet"] = csv_table(
        ["LevelName", "FontSize", "Row0", "Row1", "Row2"], ["string", "int", "int", "int", "int"], prompt_rows)

    game_strings(string)
    return tables, strings, bg_names, bg_types, bg_rows


def game_strings(string):
    """The texts the game's screens name by id."""
    s = string
    s(0, "twister_tip_sentence", "Find the words that complete the quote.")
    s(33, "daily_locked", "The daily challenge opens at level 25.")
    s(34, "travel_toast", "Collect travel keys in levels to open the boxes.")
    s(64, "ad_coin_offer", "Watch a video to get {0} coins.")
    s(66, "ad_unavailable", "No video is available right now. Please try again later.")
    s(74, "classic_title", "Level {0}")
    s(75, "daily_players", "{0} players completed today's quote")
    s(76, "countdown_hours", "Next quote in {0}h {1}m")
    s(77, "countdown_minutes", "Next quote in {0}m {1}s")
    s(85, "bonus_title", "Bonus Words")
    s(86, "bonus_tip", "Find {0} bonus words to fill the jar and win coins.")
    s(100, "title_antonym", "Find the opposites")
    s(101, "title_synonym", "Find the synonyms")
    s(102, "title_rhyme", "Find the rhymes")
    s(238, "bonus_repeat", "You already found this bonus word.")
    s(239, "bonus_empty", "No bonus words yet. Find words that are not on the list!")
    s(249, "hint_none", "There is no word left to hint.")
    s(362, "rate_none", "Tap a star to rate us")
    s(363, "rate_1", "We are sorry. Tell us what went wrong.")
    s(364, "rate_2", "We will try to do better.")
    s(365, "rate_3", "Thank you! What could be better?")
    s(366, "rate_4", "Thank you! We are glad you like it.")
    s(367, "rate_5", "Wonderful! Thank you for your support!")
    s(369, "feedback_placeholder", "Tell us what you think...")
    s(371, "feedback_too_long", "Your message was cut to 100 characters.")
    s(379, "picture_saved", "The picture was saved to your gallery.")
    s(380, "badge_tip", "Pass level {0} to win this badge.")
    s(387, "streak_continue", "Continue")
    s(388, "streak_next_big_win", "Next big win on day {0}")
    s(390, "streak_first_tip", "Win a level every day to build your streak!")
    s(391, "streak_first_continue", "Let's go")
    s(393, "streak_locked", "The winning streak opens at level {0}.")
    s(394, "streak_today_tip", "Win a level today to reach a streak of {0} days!")
    s(395, "streak_countdown", "{0}:{1}:{2}")
    s(397, "streak_won_1", "Your streak has begun!")
    for count in range(2, 7):
        s(396 + count, f"streak_won_{count}", f"{count} days in a row. Keep it up!")
    for i, text in enumerate(["A week and more. Splendid!", "You are on fire!", "Nothing can stop you now!",
                              "What a streak!", "Legendary dedication!"]):
        s(403 + i, f"streak_won_long_{i + 1}", text)
    s(409, "streak_progress", "Keep winning until day {0} for a big reward.")
    for count in range(1, 7):
        s(411 + count, f"streak_tip_{count}", f"Day {count} of your streak. Come back tomorrow!")
    for i, text in enumerate(["Your streak keeps growing!", "Another day, another win!", "You never miss a day!",
                              "Your words are on a roll!", "A true word champion!"]):
        s(418 + i, f"streak_tip_long_{i + 1}", text)
    s(423, "twister_tip_antonym", "Find the word that means the opposite of each word.")
    s(424, "twister_tip_synonym", "Find the word that means the same as each word.")
    s(425, "twister_tip_rhyme", "Find the word that rhymes with each word.")
    s(426, "mega_locked", "The travel event opens after level {0}.")
    s(430, "mega_over", "The event is over")
    s(439, "item_level_1", "Level 1")
    s(440, "item_level_2", "Level 2")
    s(441, "item_level_3", "Level 3")
    s(462, "fan_none", "There is no letter left to blow away.")
    s(464, "lightning_none", "There is no word left for the lightning.")
    s(469, "daily_task_locked", "Daily tasks open at level 6.")
    s(476, "word_brain_locked", "Word Brain opens at level 15.")
    s(485, "word_brain_tip", "Find {0} more words for the next reward.")
    s(486, "word_brain_done", "All of today's rewards are yours!")
    s(1801, "save_failed", "Your progress could not be saved. Free some space to keep it.")
    s(2101, "level_unplayable", "No level can be loaded. Please reinstall the game to play on.")
    # The praise words of the celebration banner.
    for i, word in enumerate(["GOOD", "GREAT", "AMAZING", "EXCELLENT", "BRILLIANT", "SUPERB"]):
        s(201 + i, f"celebration_{i + 1}", word)


def strings_json(strings):
    entries = [{"id": sid, "key": key, "description": text} for sid, (key, text) in sorted(strings.items())]
    return json.dumps({"StringDescriptions": entries}, ensure_ascii=False, indent=1) + "\n"


# ---------------------------------------------------------------- main


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    path.write_bytes(data)


def main():
    marker, key = read_scrambler()
    dictionary = read_dictionary()
    known = {w.lower() for w in dictionary}
    lexicon, excluded = build_lexicon(dictionary)
    excluded_in_grid = sorted(w for w in excluded if len(w) >= 3)

    themes = read_themes()
    for title, words in themes:
        check_words(words, known, f"data/themes.txt ({title})")
    twisters = {ANTONYM: read_pairs("antonyms.txt"), SYNONYM: read_pairs("synonyms.txt"),
                RHYME: read_pairs("rhymes.txt")}
    for kind, pairs in twisters.items():
        check_words([w for p in pairs for w in p], known, f"data/{TWISTER_TITLES[kind].lower()}")
    quotes = read_quotes()
    for sentence, gaps, author in quotes:
        check_words(gaps, known, f"data/quotes.txt ({author})")

    rng = random.Random(SEED)
    classic = build_classic(themes, twisters, excluded_in_grid, rng)
    daily = build_daily(quotes, excluded_in_grid, random.Random(SEED + 1))

    classic_names = [classic_name(i + 1) for i in range(len(classic))]
    daily_names = [daily_name(i + 1) for i in range(len(daily))]
    maps = list(zip(classic_names, classic)) + list(zip(daily_names, daily))

    # The question_test_3 variant b moves the first hidden words to level 35:
    # before it, its levels are the same grids without hidden words.
    variant_rows = []
    for level in range(11, 35):
        m = classic[level - 1]
        if m["HiddenWords"]:
            plain = dict(m, HiddenWords=[])
            name = classic_name(level) + "_plain"
            maps.append((name, plain))
            variant_rows.append([level, name, name])

    prompt_rows = [[name, 58, 3, 3, 3] for name, m in zip(classic_names, classic) if len(m["AnswerWords"]) == 9]

    for name, m in maps:
        check_level(m, name)

    wordmap_dir = ASSETS / "WordMap"
    for old in wordmap_dir.glob("*.json"):
        old.unlink()
    for name, m in maps:
        text = json.dumps(m, ensure_ascii=False, separators=(",", ":"))
        write(wordmap_dir / f"{name}.json", scramble(text.encode("utf-8"), marker, key))

    tables, strings, bg_names, bg_types, bg_rows = build_tables(classic_names, daily_names, prompt_rows)
    config_dir = ASSETS / "Config"
    for name, text in tables.items():
        write(config_dir / f"{name}.csv", text)
    write(config_dir / "StringDescription.json", strings_json(strings))
    write(config_dir / "WordDictionary.json", json.dumps({"Words": lexicon}, separators=(",", ":")) + "\n")

    ab_dir = ASSETS / "AbConfig"
    write(ab_dir / "question_test_3/b/MainLevelAndroid.csv",
          csv_table(["LevelID", "LevelName", "LevelNameIN"], ["int", "string", "string"], variant_rows))
    # question_test_4 tries the places without blur (b) and with a stronger one (c).
    for group, blur in (("b", 0.0), ("c", 6.0)):
        rows = [row[:-1] + [blur] for row in bg_rows]
        write(ab_dir / f"question_test_4/{group}/BgSet.csv", csv_table(bg_names, bg_types, rows))

    print(f"{len(classic)} classic levels, {len(daily)} daily levels, {len(tables)} tables, "
          f"{len(strings)} strings, {len(lexicon)} lexicon words")


if __name__ == "__main__":
    try:
        main()
    except ContentError as e:
        sys.exit(f"build_content: {e}")
