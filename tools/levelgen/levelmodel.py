"""The level document in the documented level format, built from small pieces: rooms drawn as nine
rows of nine cell tokens, doors between rooms, and the level's rules. The hand-made levels and the
generator both build their levels here."""

import json

# Cell tokens of a room drawing and the cell arrays they stand for: [item, ground, treasure,
# power-up, frozen]. Item 7 is a cell without an item; an unset item is a random colour.
TOKENS = {
    '.': [],                       # a random diamond on earth
    'o': [None, 0],                # a random diamond on no ground
    '#': [7, 5],                   # big rock, never breaks
    'P': [7, 4],                   # big rock that items pass through
    'R': [7, 8],                   # destructible rock
    'r': [7, 7],                   # cracked destructible rock
    'M': [7, 11],                  # multi-clear rock
    'm': [7, 10],                  # cracked multi-clear rock
    'A': [7, 12],                  # door activator
    'S': [7, 13],                  # rescue object
    'L': [7, 14],                  # lava
    'F': [7, 20],                  # freezer
    'T': [7, 21],                  # toy box (toys in the extra parameters)
    'N': [7, 22],                  # mud ninja
    'K': [7, 24],                  # rock ninja
    'B': [7, 27],                  # mud bomb (moves in the extra parameters)
    'I': [7, 28],                  # ice ninja
    'E': [7, -1],                  # board edge
    't': [None, 1, 0],             # a buried toy under earth
    'g': [None, 1, 1],             # a small treasure under earth
    'G': [None, 1, 2],             # a medium treasure under earth
    'X': [None, 1, 3],             # a large treasure under earth
    'Z': [5, 1],                   # totem (upper cell)
    'z': [6, 1],                   # totem (lower, gold cell)
    '*': [None, 1, None, 17],      # a mystery egg
    'f': [None, 1, None, None, 1], # a frozen jewel
    'h': [None, 1, None, 0],       # a line blast on a random diamond
    'v': [None, 1, None, 2],       # another line blast
    'c': [None, 1, None, 7],       # a colour bomb
    'd': [None, 1, None, 8],       # dynamite
}
for colour in range(5):
    TOKENS[str(colour)] = [colour, 1]
for hardness in range(1, 6):
    TOKENS['$%d' % hardness] = [7, 14 + hardness]  # coin ground of hardness 1 to 5
TOKENS['$'] = TOKENS['$1']

# Points the rules give at depth 0 for what a drawing holds (earth 10 a cell, coins per hit, the
# treasures); the score targets are set from them.
EARTH_POINTS = 10
TREASURE_POINTS = {'g': 50, 'G': 250, 'X': 1000}


def coin_points(hardness):
    return 1000 * (hardness - 1) + 3000


def parse_drawing(drawing):
    """Nine rows of nine tokens separated by blanks."""
    rows = [line.split() for line in drawing.strip().splitlines()]
    if len(rows) != 9 or any(len(row) != 9 for row in rows):
        raise ValueError('a room is 9 rows of 9 cells: %r' % drawing)
    for row in rows:
        for token in row:
            if token not in TOKENS:
                raise ValueError('unknown cell %r' % token)
    return rows


def points(rows, depth=0):
    """What a room's drawing can score at most, at the given depth."""
    earth = 10 * depth + 10 if depth <= 2 else 5 * depth + 20
    total = 0
    for row in rows:
        for token in row:
            cell = TOKENS[token]
            if token.startswith('$'):
                total += coin_points(int(token[1:]) if len(token) > 1 else 1)
            elif token in TREASURE_POINTS:
                total += TREASURE_POINTS[token] + earth
            elif len(cell) < 2 or cell[1] == 1:
                total += earth
    return total


def count(rows, tokens):
    return sum(1 for row in rows for token in row if token in tokens)


def colour_rule(colours):
    return {"type": "DiamondColorRule", "fixed": False, "colors": colours, "fixedColors": []}


class Room:
    def __init__(self, row, column, drawing, begin=False, treasure=False, colours=4, rules=None,
                 toys=None, bombs=None, eggs=None):
        self.row, self.column = row, column
        self.rows = parse_drawing(drawing)
        self.begin, self.treasure = begin, treasure
        self.colours = colours
        self.rules = list(rules or [])
        self.toys = toys or {}    # (col, row) -> toys of a toy box
        self.bombs = bombs or {}  # (col, row) -> moves of a mud bomb
        self.eggs = eggs or {}    # (col, row) -> prize percentages of an egg

    def tokens(self):
        return [token for row in self.rows for token in row]

    def to_json(self):
        matrix = [list(TOKENS[token]) for row in self.rows for token in row]
        # Trailing random cells on earth can be left out: the list may stop early.
        while matrix and matrix[-1] == []:
            matrix.pop()
        extra = []
        for y, row in enumerate(self.rows):
            for x, token in enumerate(row):
                params = {}
                if token == 'T':
                    params["nbToys"] = self.toys.get((x, y), 3)
                if token == 'B':
                    params["nbIndestructible"] = self.bombs.get((x, y), 6)
                if token == '*':
                    params.update(self.eggs.get((x, y), {"extraMoves": 50, "horizontal": 25, "verical": 25}))
                if params:
                    extra.append({"col": x, "row": y, "params": params})
        return {
            "row": self.row, "column": self.column,
            "isBeginRoom": self.begin, "isTreasureRoom": self.treasure,
            "usedColors": list(range(self.colours)),
            "roomRules": [colour_rule(self.colours)] + self.rules,
            "columnRules": [],
            "boardMatrix": matrix,
            "boardMatrixExtraParameters": extra,
        }


def door(kind, row, column, position, lock=None, down=0, right=0):
    """A door of the room at (row, column): "entry" on its top side (the begin room's water gate),
    "down" to the room below, "right" to the room on its right."""
    if kind == "entry":
        y, x = row * 10 - 5, column * 10
    elif kind == "down":
        y, x = row * 10 + 5, column * 10
    elif kind == "right":
        y, x = row * 10, column * 10 + 5
    else:
        raise ValueError(kind)
    return {
        "row": y, "column": x, "positionInRoom": position, "isEntrance": kind == "entry",
        "numberOfAccessibleObjectsToLeft": 0, "numberOfAccessibleObjectsToRight": right,
        "numberOfAccessibleObjectsToDown": down,
        "colorLocked": lock or {},
    }


def colour_lock(colour, low, high):
    return {"min": low, "max": high, "diamondIndex": colour}


MODE_NAMES = {"score": "reachTargetScore", "collect": "collect", "rescue": "rescue", "totem": "totem"}


def level_json(number, mode, moves, target, rooms, doors, required=0, orb="fourWayLB", orb_fill=100,
               stars=None):
    tokens = [token for room in rooms for token in room.tokens()]
    has = lambda *names: any(token in names for token in tokens)
    locked = any(d["colorLocked"] for d in doors)
    two, three = stars or (int(target * 1.6), int(target * 2.3))
    frozen_rule = any(rule.get("type") == "FrozenJewelRule" for room in rooms for rule in room.rules)
    return {"level": {
        "id": number, "version": 1, "columns": 9, "rows": 9,
        "initialMoves": moves, "randomVariableSeed": 0,
        "orbType": orb, "diamondsToFillOrb": orb_fill,
        "gameMode": {"type": MODE_NAMES[mode], "objectRequirements": required},
        "existences": {
            "hasExplode": has('B', 'N', 'K', 'I', 'F'),
            "hasIndestructibleBigRock": has('#'),
            "hasToken": has('t', 'T'),
            "hasDestructibleBigRock": has('R', 'r'),
            "hasFrozenJewel": has('f') or frozen_rule,
            "hasDoorActivator": has('A'),
            "hasPassingBigRock": has('P'),
            "hasColoredExit": locked,
            "hasMultiClearRock": has('M', 'm'),
        },
        "starLevelDef": {"oneStarScore": target, "twoStarScore": two, "threeStarScore": three},
        "defaultRoomParameters": {
            "row": 0, "column": 0, "isBeginRoom": False, "isTreasureRoom": False,
            "usedColors": [0, 1, 2, 3], "roomRules": [colour_rule(4)], "columnRules": [],
            "boardMatrix": [], "boardMatrixExtraParameters": [],
        },
        "roomsParameters": [room.to_json() for room in rooms],
        "doorsParameters": doors,
    }}


def header_json(number, mode, required):
    return {"id": number, "levelHeader": {"gameData": {"type": MODE_NAMES[mode], "objectRequirements": required}}}


def dumps(document):
    return json.dumps(document, indent=1) + "\n"
