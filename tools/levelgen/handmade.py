"""The first 30 levels, made by hand: each brings in one rule (or puts two met before together), in
a level built to teach it. RULES lists what each level teaches; docs/levels.md shows it."""

from levelmodel import Room, door, colour_lock, points

# The rule each level brings in first; levels not listed mix rules met before.
RULES = {
    1: "score mode: tap groups of 3 or more of one colour, dig the earth and the treasures under it to reach the target score",
    2: "collect mode: buried toys under the earth",
    3: "destructible rocks (whole and cracked)",
    4: "rescue mode: the water from the top has to reach the rescue objects on the bottom row",
    5: "frozen jewels (placed, and drawn by a frozen-jewel rule)",
    6: "totem mode, and big rocks that never break: each totem has to sink onto the rock below it",
    7: "multi-clear rocks (whole and cracked)",
    8: "coin ground of hardness 1 and 2: worth many points",
    9: "rooms and water exits: the water leaves through the exit at the bottom into the room below",
    10: "power-ups: line blasts, placed and drawn by a power-up rule",
    11: "mystery eggs: their dragons bring a prize",
    12: "lava",
    13: "door activators: the exit opens once the water has reached them",
    14: "big rocks that items pass through",
    15: "toy boxes: the box sends out its toys",
    16: "freezers",
    17: "colour locks: the exit opens once enough diamonds of the door's colour are removed in the room",
    18: "mud ninjas",
    19: "five colours",
    20: "ice ninjas",
    21: "rock ninjas",
    22: "mud bombs: they count down their moves",
    23: "treasure rooms: every item removed there scores",
    24: "side rooms: an exit on the right side of the room",
    25: "colour bombs and dynamite, and an orb that gives a colour bomb",
    26: "three rooms, one below the other, and an orb that gives dynamite",
    27: "totems in two rooms",
    28: "rescue in a lower room, with lava on the way",
    29: "collect in two rooms behind a colour lock, with mystery eggs",
    30: "rules met so far in one level: eggs, rocks, a freezer, door activators, ninjas, lava, rescue",
}


def D(rows=None):
    """A room drawing: random diamonds on earth, with the rows given replaced."""
    grid = [". . . . . . . . ." for _ in range(9)]
    for index, row in (rows or {}).items():
        grid[index] = row
    return "\n".join(grid)


def score_target(rooms, share):
    total = sum(points(room.rows, depth=room.row) for room in rooms)
    return max(100, int(total * share / 50) * 50)


def frozen(percent):
    return {"type": "FrozenJewelRule", "percentage": percent}


def lineblasts(percent):
    return {"type": "PowerUpRule", "percentage": percent,
            "powerUpRuleParams": [{"type": 0, "percentage": 50, "isManual": False},
                                  {"type": 2, "percentage": 50, "isManual": False}]}


def bombs(percent):
    return {"type": "PowerUpRule", "percentage": percent,
            "powerUpRuleParams": [{"type": 0, "percentage": 40, "isManual": False},
                                  {"type": 7, "percentage": 30, "isManual": False},
                                  {"type": 8, "percentage": 30, "isManual": False}]}


# Each level: (mode, moves, rooms, doors, objects required, score share or target, options).
def levels():
    L = {}
    entry = door("entry", 0, 0, 4)

    # The first tutorial points at the centre cell: it starts in a row of three of one colour, so the
    # player's first tap always removes a group.
    r = [Room(0, 0, D({3: ". . . . g . . . .", 4: ". . . 0 0 0 . . .", 5: ". . g . . . g . .", 6: ". . . . X . . . ."}),
              begin=True)]
    L[1] = dict(mode="score", moves=18, rooms=r, doors=[entry], target=score_target(r, 0.6))

    r = [Room(0, 0, D({5: ". . t . . . t . .", 7: ". t . . . . . t ."}), begin=True)]
    L[2] = dict(mode="collect", moves=20, rooms=r, doors=[entry], required=4, target=300)

    r = [Room(0, 0, D({3: ". R . . . . . R .", 4: ". . . r . r . . .", 5: ". . . . X . . . .", 6: "R . . g . g . . R", 7: ". R . . . . . R ."}), begin=True)]
    L[3] = dict(mode="score", moves=20, rooms=r, doors=[entry], target=score_target(r, 0.75))

    r = [Room(0, 0, D({8: ". . . S S S . . ."}), begin=True)]
    L[4] = dict(mode="rescue", moves=22, rooms=r, doors=[entry], required=3, target=300)

    r = [Room(0, 0, D({2: ". . f . . . f . .", 4: "f . . . f . . . f", 6: ". . f . . . f . .", 7: ". . . g . G . . ."}),
              begin=True, rules=[frozen(4)])]
    L[5] = dict(mode="score", moves=20, rooms=r, doors=[entry], target=score_target(r, 0.7))

    r = [Room(0, 0, D({0: ". . Z . . . Z . .", 1: ". . z . . . z . .", 6: ". . # . . . # . ."}), begin=True)]
    L[6] = dict(mode="totem", moves=22, rooms=r, doors=[entry], required=2, target=300)

    r = [Room(0, 0, D({3: ". M . . . . . M .", 5: "M . m . . . m . M", 6: ". . . g X g . . .", 7: ". M . . . . . M ."}), begin=True)]
    L[7] = dict(mode="score", moves=22, rooms=r, doors=[entry], target=score_target(r, 0.7))

    r = [Room(0, 0, D({5: ". . . . . . . . .", 6: "$ . $ . $2 . $ . $", 7: ". . . . . . . . ."}), begin=True)]
    L[8] = dict(mode="score", moves=20, rooms=r, doors=[entry], target=score_target(r, 0.8))

    r = [Room(0, 0, D({5: ". . R . . . R . ."}), begin=True),
         Room(1, 0, D({6: ". . g . G . g . .", 7: ". $ . . . . . $ ."}))]
    L[9] = dict(mode="score", moves=26, rooms=r, doors=[entry, door("down", 0, 0, 4)], target=score_target(r[:1], 1.0) + 2500)

    r = [Room(0, 0, D({4: ". . h . . . v . .", 6: ". M . . . . . M .", 7: "g . . G . G . . g"}), begin=True, rules=[lineblasts(5)])]
    L[10] = dict(mode="score", moves=20, rooms=r, doors=[entry], target=score_target(r, 0.7))

    r = [Room(0, 0, D({2: ". . * . . . * . .", 6: ". t . . . . . t .", 7: ". . . t . t . . ."}), begin=True)]
    L[11] = dict(mode="collect", moves=16, rooms=r, doors=[entry], required=4, target=300)

    r = [Room(0, 0, D({6: ". . . g . g . . .", 7: "L . . . X . . . L", 8: "L L . . . . . L L"}), begin=True)]
    L[12] = dict(mode="score", moves=22, rooms=r, doors=[entry], target=score_target(r, 0.75))

    r = [Room(0, 0, D({6: ". A . . . . . A ."}), begin=True),
         Room(1, 0, D({8: ". . S . . . S . ."}))]
    L[13] = dict(mode="rescue", moves=28, rooms=r, doors=[entry, door("down", 0, 0, 4, down=2)], required=2, target=300)

    r = [Room(0, 0, D({3: "P . . P . P . . P", 5: ". . P . . . P . .", 6: ". t . . . . . t .", 8: ". . . t . t . . ."}), begin=True)]
    L[14] = dict(mode="collect", moves=22, rooms=r, doors=[entry], required=4, target=300)

    r = [Room(0, 0, D({3: ". . . . T . . . ."}), begin=True, toys={(4, 3): 4})]
    L[15] = dict(mode="collect", moves=20, rooms=r, doors=[entry], required=4, target=300)

    r = [Room(0, 0, D({3: ". . F . . . F . .", 6: ". . . g . G . . .", 7: ". R . . . . . R ."}), begin=True)]
    L[16] = dict(mode="score", moves=22, rooms=r, doors=[entry], target=score_target(r, 0.7))

    r = [Room(0, 0, D({4: ". R . . . . . R ."}), begin=True),
         Room(1, 0, D({6: ". t . . . . . t .", 7: ". . . t . t . . ."}))]
    L[17] = dict(mode="collect", moves=28, rooms=r, doors=[entry, door("down", 0, 0, 4, lock=colour_lock(1, 8, 12), down=4)],
                 required=4, target=300)

    r = [Room(0, 0, D({3: ". . . . N . . . .", 8: ". S . . . . . S ."}), begin=True)]
    L[18] = dict(mode="rescue", moves=24, rooms=r, doors=[entry], required=2, target=300)

    r = [Room(0, 0, D({6: ". . g . . . g . .", 7: ". $ . . G . . $ ."}), begin=True, colours=5)]
    L[19] = dict(mode="score", moves=24, rooms=r, doors=[entry], target=score_target(r, 0.8))

    r = [Room(0, 0, D({3: ". . I . . . . . .", 5: ". t . . . . t . .", 7: ". . . t . t . . ."}), begin=True)]
    L[20] = dict(mode="collect", moves=22, rooms=r, doors=[entry], required=4, target=300)

    r = [Room(0, 0, D({3: ". . . . . . K . .", 6: ". M . g . g . M .", 7: ". . . . X . . . ."}), begin=True)]
    L[21] = dict(mode="score", moves=22, rooms=r, doors=[entry], target=score_target(r, 0.75))

    r = [Room(0, 0, D({2: ". . . . B . . . .", 8: ". S . . . . . S ."}), begin=True, bombs={(4, 2): 8})]
    L[22] = dict(mode="rescue", moves=22, rooms=r, doors=[entry], required=2, target=300)

    r = [Room(0, 0, D({5: ". R . . . . . R ."}), begin=True),
         Room(1, 0, D(), treasure=True)]
    L[23] = dict(mode="score", moves=24, rooms=r, doors=[entry, door("down", 0, 0, 4)], target=score_target(r[:1], 1.0) + 1500)

    r = [Room(0, 0, D({4: ". . . . . . R . .", 6: ". t . . . . . . ."}), begin=True),
         Room(0, 1, D({6: ". . . t . t . . ."}))]
    L[24] = dict(mode="collect", moves=30, rooms=r, doors=[entry, door("right", 0, 0, 6, right=2)], required=3, target=300)

    r = [Room(0, 0, D({4: ". c . . . . . d .", 6: ". M . M . M . M .", 7: "g . G . X . G . g"}), begin=True, rules=[bombs(4)])]
    L[25] = dict(mode="score", moves=20, rooms=r, doors=[entry], target=score_target(r, 0.75), orb="colorBomb", orb_fill=60)

    r = [Room(0, 0, D({5: ". . R . . . R . ."}), begin=True),
         Room(1, 0, D({4: ". M . . . . . M ."})),
         Room(2, 0, D({6: ". g . G . G . g .", 7: ". . $ . . . $ . ."}))]
    L[26] = dict(mode="score", moves=34, rooms=r, doors=[entry, door("down", 0, 0, 4), door("down", 1, 0, 4)],
                 target=score_target(r[:2], 0.9) + 2000, orb="dynamite", orb_fill=80)

    r = [Room(0, 0, D({0: ". . . Z . . . . .", 1: ". . . z . . . . .", 6: ". . . # . . . . ."}), begin=True),
         Room(1, 0, D({0: ". . . . . Z . . .", 1: ". . . . . z . . .", 7: ". . . . . # . . ."}))]
    L[27] = dict(mode="totem", moves=30, rooms=r, doors=[entry, door("down", 0, 0, 4, down=1)], required=2, target=300)

    r = [Room(0, 0, D({5: "L . . . . . . . L", 6: "L L . . . . . L L"}), begin=True),
         Room(1, 0, D({7: "L . . . . . . . L", 8: ". S . . S . . S ."}))]
    L[28] = dict(mode="rescue", moves=30, rooms=r, doors=[entry, door("down", 0, 0, 4, down=3)], required=3, target=300)

    r = [Room(0, 0, D({2: ". . * . . . . . .", 6: ". t . . . . . t ."}), begin=True),
         Room(1, 0, D({3: ". . . . * . . . .", 7: ". . t . . . t . ."}))]
    L[29] = dict(mode="collect", moves=30, rooms=r, doors=[entry, door("down", 0, 0, 4, lock=colour_lock(2, 10, 14), down=2)],
                 required=4, target=300)

    r = [Room(0, 0, D({2: ". . * . . . . . .", 4: ". R . . F . . M .", 6: ". A . . . . . A ."}), begin=True,
              rules=[frozen(3), lineblasts(3)]),
         Room(1, 0, D({3: ". . N . . . I . .", 6: "L . . . . . . . L", 8: ". S . . S . . S ."}))]
    L[30] = dict(mode="rescue", moves=36, rooms=r, doors=[entry, door("down", 0, 0, 4, down=3)], required=3, target=300)
    return L
