#!/usr/bin/env python3
"""Writes the tailoring layouts, their particle files and the tailoring manifest into assets/.

The four customers' scenes share one shape, so their layouts come from one builder and a table of
what differs. Run it after changing it and commit what it writes:

    python3 tools/layouts/tailoring_layouts.py

What the layouts promise the game (the scene code relies on it):
- every tool sits where a tap reaches it while its hint ("...Ani") plays, and off screen before
  its "...Come";
- a hint hand points at its tool from beside it, never covers the tool's centre and stays whole on
  the screen, and every tool a child picks up is at least 44 points on its shorter side
  (tests/assets checks these);
- "tableClothW" reveals "done";
- the design panel "part2" is off screen until "part2Come", rests at the origin unscaled while it
  is in (its tiles are tested in the panel's space against the layer's point) and leaves with
  "part2Back"; the design tiles themselves stay off screen before and after;
- the nodes the game shrinks to scale 0 ("done", the panel's "done", the design tiles) keep their
  position far off screen and are placed by their anchor, so the point they collapse to is out of
  reach; the swatches sit at negative x inside "colourGrid": once the game has scaled the grid to
  0 a touch can no longer be mapped into it, and the identity mapping then lands on no swatch;
- "wrinkles" starts transparent and no animation touches its opacity (the game owns it);
- no hint animation moves its tool, so a tool put back stays where the game put it;
- every animation keys each property it animates at its own first and last frame, so nothing
  leaks from one animation into another.
"""
from layoutkit import Timeline, area, node, sprite, write, write_lines, write_particles

# --------------------------------------------------------------------------------------------
# The customers: every difference between the four layouts.
# --------------------------------------------------------------------------------------------

CUSTOMERS = [
    {"scene": "scene3", "who": "mother", "node": "mom", "timeline": "scene3Mom.csb",
     "frames": [60, 945, 1650, 2535, 3400, 4350], "passes": 2,
     "parts": ["s", "p"]},
    {"scene": "scene4", "who": "girl", "node": "babyGirl", "timeline": "scene4Girl.csb",
     "frames": [60, 945, 1650, 2545, 3400, 4350], "passes": 2,
     "parts": ["s", "p"]},
    {"scene": "scene5", "who": "boy", "node": "babyBoy", "timeline": "scene5Boy.csb",
     "frames": [60, 945, 1650, 2545, 3400, 4350], "passes": 1,
     "parts": ["s", "p", "r", "l"]},
    {"scene": "scene6", "who": "father", "node": "babyBoy", "timeline": "scene6Dad.csb",
     "frames": [60, 945, 1650, 2545, 3400, 4350], "passes": 1,
     "parts": ["s", "p", "r", "l", "ra", "la"]},
]

# Sizes of the pictures the game swaps in: the stand-ins must keep the boxes the layout gives.
DRESS_PART_SIZE = {"s": (110, 140), "p": (110, 120), "r": (44, 60), "l": (44, 60),
                   "ra": (34, 96), "la": (34, 96)}
CLOTH_SIZE = (300, 180)
PIECE_SIZE = (80, 80)
SKETCH_SIZE = (320, 200)
BAG_DRESS_SIZE = (90, 90)
NEEDLE_SIZE = (40, 100)
THREAD_SIZE = (50, 80)
PAD_SIZE = (50, 30)

# --------------------------------------------------------------------------------------------
# Hint hands.
# --------------------------------------------------------------------------------------------


HAND_SIZE = (60, 80)
BESIDE = HAND_SIZE[0] / 2 + 8  # the hand stays right of its target, its box clear of the centre


def side(x):
    """Right of a target, or left of it where the whole hand would not fit right of it."""
    return 1 if x + BESIDE + 18 + HAND_SIZE[0] / 2 <= 640 else -1


def hint(tl, path, span, target):
    """The looping hand pointer beside a target: it taps towards it and back."""
    x, y = target
    d = side(x)
    tl.hold(path, "opacity", span, 255)
    tl.path(path, "position", span, [[x + d * (BESIDE + 18), y - 46], [x + d * BESIDE, y - 24],
                                     [x + d * (BESIDE + 18), y - 46]])


def resting(target):
    """The hand at rest beside a target, above its box's reach (for paths and holds)."""
    return [target[0] + side(target[0]) * BESIDE, target[1] - 46]


def hide_hand(tl, path, span):
    tl.hold(path, "opacity", span, 0)


# --------------------------------------------------------------------------------------------
# The customer scene: positions in design points (the root layout sits at the origin).
# --------------------------------------------------------------------------------------------

RACK_Y = 850
RACK = [(90 + 80 * i, RACK_Y) for i in range(6)]
CLOTH_AT = (370, 430)
DONE_AT = (370, 620)
TOOL_AT = (530, 615)         # the scissor and the hand shower, beside the table
TOOL_OFF = (780, 615)
IRON_REST, IRON_PARKED = (578.28, 228.83), (1010, 214.48)
STRAIGHTENER_REST, STRAIGHTENER_PARKED = (572.95, 228.83), (1010, 166.64)
MACHINE_IN, MACHINE_OFF = (350, 470), (350, -320)
MACHINE_SIZE = (380, 300)
CONTAINER_AT = (170, 40)
NEEDLES = [(60 + 100 * h, 200) for h in range(4)]     # in the container's space
THREADS = [(80 + 130 * t, 60) for t in range(3)]
TICK_AT = (585, 110)
MONEY = [(220, 430), (320, 430), (420, 430)]
MONEY_OFF = [(-120, 430), (-200, 430), (-280, 430)]
REGISTER_AT, REGISTER_OFF = (520, 430), (800, 430)
BAG_AT, BAG_OFF = (370, 420), (820, 420)
CUSTOMER_AT = (100, 545)
TAILOR_AT = (90, 170)
POPUP_AT = (320, 500)

# The design panel, in its own space (the same as the screen's while it is in).
PANEL_OFF = (0, -960)
TILES = [(170 + 130 * (i % 3), 750 - 100 * (i // 3)) for i in range(6)]
TILE_OFF_DX = 2000
TILE_SIZE = (110, 90)
# A node the game shrinks to scale 0 still answers a tap on its position, the one point its box
# collapses to. Such nodes keep their position far off screen and reach their place through the
# anchor: the box is drawn where it belongs, the collapsed point lies out of reach.
FAR = 3000


def far_anchor(size):
    return [0.5 + FAR / size[0], 0.5]


def far(pos):
    return (pos[0] + FAR, pos[1])
SWATCH_Y = 545
SWATCH_GRID_X = 1500          # "colourGrid" sits far right; its swatches at negative x
SWATCHES = [(135 + 66 * n - SWATCH_GRID_X, 0) for n in range(6)]
PIECES = [(190 + 110 * (k % 3), 420 - 90 * (k // 3)) for k in range(6)]
SKETCH_AT = (300, 380)
PANEL_DONE_AT = (300, 170)
PANEL_TOOL_AT, PANEL_TOOL_OFF = (500, 250), (800, 250)
HANDINDI_FRAMES = 5400
DESIGN_BLOCK_START, DESIGN_BLOCK = 6000, 1600


def customer_tree(c, folder):
    """The customer's skeleton: bones are plain nodes, dress pieces sprites under them."""
    who = c["who"]
    body = sprite("body", f"{folder}{who}/body.png", (0, 0), (120, 280))
    head = sprite("head", f"{folder}{who}/head.png", (0, 185), (90, 90))
    if who == "mother":
        dress1 = node("dress1Bone", (0, -120), [
            sprite("oldDress", f"{folder}mother/oldDress1.png", (0, 0), DRESS_PART_SIZE["p"]),
            sprite("newDress", f"{folder}machine/style0/p0.png", (0, 0), DRESS_PART_SIZE["p"],
                   visible=False),
        ])
        dress0 = node("dress0Bone", (0, 50), [
            sprite("oldDress", f"{folder}mother/oldDress0.png", (0, 0), DRESS_PART_SIZE["s"]),
            sprite("newDress", f"{folder}machine/style0/s0.png", (0, 0), DRESS_PART_SIZE["s"],
                   visible=False),
            dress1,
        ], z=1)
        bones = [body, head, dress0]
    elif who == "girl":
        bones = [body, head,
                 sprite("upperDress", f"{folder}girl/upperDress.png", (0, 50), DRESS_PART_SIZE["s"], z=1),
                 sprite("lowerDress", f"{folder}girl/lowerDress.png", (0, -70), DRESS_PART_SIZE["p"], z=1)]
    else:
        right = [sprite("rightShoulderDress", f"{folder}{who}/rightShoulder.png", (0, 0),
                        DRESS_PART_SIZE["r"])]
        left = [sprite("leftShoulderDress", f"{folder}{who}/leftShoulder.png", (0, 0),
                       DRESS_PART_SIZE["l"])]
        if who == "father":
            right.append(node("rightArmBone", (0, -60), [
                sprite("ra2", f"{folder}father/ra2.png", (0, 0), DRESS_PART_SIZE["ra"])]))
            left.append(node("leftArmBone", (0, -60), [
                sprite("la2", f"{folder}father/la2.png", (0, 0), DRESS_PART_SIZE["la"])]))
        bones = [body, head,
                 node("shirtBone", (0, 50), [
                     sprite("shirt", f"{folder}{who}/shirt.png", (0, 0), DRESS_PART_SIZE["s"])], z=1),
                 node("rightShoulderBone", (-62, 100), right, z=2),
                 node("leftShoulderBone", (62, 100), left, z=2)]
    return node(c["node"], CUSTOMER_AT, [node("mainBone", (0, 0), bones)], z=2)


def customer_timeline(c, folder):
    tl = Timeline()
    span = tl.anim_frames("ani0", 120)
    tl.path("mainBone", "rotation", span, [-2, 2, -2])
    tl.path("mainBone/head", "rotation", span, [3, -3, 3])
    root = customer_tree(c, folder)
    root["position"] = [0, 0]
    return tl.document(root, f"The {c['who']} idling in the customer scene; run on the customer node.")


def tailor_tree():
    return node("girl", TAILOR_AT, [
        node("bodyBone", (0, 0), [sprite("body", "scene3/tailorGirl/body.png", (0, 0), (120, 250))]),
        node("headBone", (0, 150), [sprite("head", "scene3/tailorGirl/head.png", (0, 0), (100, 100))]),
    ], z=2)


def tailor_timeline():
    tl = Timeline()
    span = tl.anim_frames("ani0", 90)
    tl.path("headBone", "rotation", span, [-4, 4, -4])
    root = tailor_tree()
    root["position"] = [0, 0]
    return tl.document(root, "The tailor girl at work; run on the customer scenes' \"girl\" node.")


def light_tree():
    return node("light", (320, 915), [sprite("lamp", "scene3/light.png", (0, 0), (220, 60))], z=8)


def light_timeline():
    tl = Timeline()
    span = tl.anim_frames("ani0", 120)
    tl.path("lamp", "opacity", span, [255, 170, 255])
    root = light_tree()
    root["position"] = [0, 0]
    return tl.document(root, "The shop lamp flickering; run on the customer scenes' \"light\" node.")


def panel_tree(c, folder):
    q = f"{folder}part2/style"
    children = [
        sprite("bg", f"{folder}part2/bg.png", (300, 480), (560, 740), z=-1),
        sprite("grid", f"{folder}part2/grid.png", (300, 700), (420, 220)),
    ]
    for i, (x, y) in enumerate(TILES):
        children.append(sprite(f"gridDress{i}", f"{folder}part2/gridDress{i}.png", far((x + TILE_OFF_DX, y)),
                               TILE_SIZE, anchor=far_anchor(TILE_SIZE), z=1))
    children.append(node("colourGrid", (SWATCH_GRID_X, SWATCH_Y), [
        sprite(str(n), f"{folder}part2/colour{n}.png", pos, (55, 55)) for n, pos in enumerate(SWATCHES)
    ], visible=False, z=1))
    for s in range(6):
        for k, pos in enumerate(PIECES):
            children.append(sprite(f"piece{s}_{k}", f"{q}{s}/colour0/{k}.png", pos, PIECE_SIZE,
                                   visible=(s == 0), z=2))
        children.append(sprite(f"finalSketch{s}", f"{q}{s}/colour0/style.png", SKETCH_AT, SKETCH_SIZE,
                               visible=(s == 0), opacity=0, z=3))
    children += [
        sprite("done", f"{folder}part2/done.png", far(PANEL_DONE_AT), (130, 60), anchor=far_anchor((130, 60)),
               visible=False, z=4),
        sprite("chalk", f"{folder}part2/chalk.png", PANEL_TOOL_OFF, (40, 90), z=5),
        sprite("scissor", f"{folder}part2/scissor.png", PANEL_TOOL_OFF, (120, 70), z=5),
        sprite("handP", "scene3/handP.png", (300, 620), HAND_SIZE, z=6),
    ]
    return node("part2", PANEL_OFF, children, visible=False, z=10)


def pattern_tool(tl, tool, s, start, length, sketch_from, sketch_to, leaving=None):
    """The design's "<tool>Come", "<tool>Ani" and "<tool>W" + s, from frame `start`: the tool comes
    in (the one before it leaves), its hint points at it, and its work goes round the sketch while
    the sketch's opacity goes from `sketch_from` to `sketch_to`."""
    tool_in = list(PANEL_TOOL_AT)
    sx, sy = SKETCH_AT
    w, h = SKETCH_SIZE[0] / 2 - 20, SKETCH_SIZE[1] / 2 - 20
    around_sketch = [tool_in, [sx - w, sy + h], [sx + w, sy + h], [sx + w, sy - h], [sx - w, sy - h],
                     [sx - w, sy + h], tool_in]
    sketch = f"finalSketch{s}"
    come = tl.anim_frames(f"{tool}Come{s}", 30, at=start)
    if leaving:
        tl.tween(leaving, "position", come, tool_in, list(PANEL_TOOL_OFF))
    tl.tween(tool, "position", come, list(PANEL_TOOL_OFF), tool_in)
    tl.hold(sketch, "opacity", come, sketch_from)
    hide_hand(tl, "handP", come)
    ani = tl.anim_frames(f"{tool}Ani{s}", 60, at=start + 40)
    tl.hold(tool, "position", ani, tool_in)
    hint(tl, "handP", ani, PANEL_TOOL_AT)
    work = tl.anim_frames(f"{tool}W{s}", length, at=start + 110)
    tl.path(tool, "position", work, around_sketch, ease=False)
    tl.tween(sketch, "opacity", work, sketch_from, sketch_to, ease=False)
    hide_hand(tl, "handP", work)


def design_timeline(c, folder):
    tl = Timeline()
    # Each design is shown by going to its frame: its pieces and sketch visible, the others not.
    for d, frame in enumerate(c["frames"]):
        for s in range(6):
            for k in range(6):
                tl.key(f"piece{s}_{k}", "visible", frame, s == d)
            tl.key(f"finalSketch{s}", "visible", frame, s == d)
    # The panel's hand is hidden at the design frames: a design tap hides it for good.
    tl.key("handP", "opacity", 0, 0)
    tl.key("handP", "opacity", HANDINDI_FRAMES - 1, 0)

    span = tl.anim_frames("handIndi", 120, at=HANDINDI_FRAMES)
    tl.hold("handP", "opacity", span, 255)
    t0, t5, sw = TILES[0], TILES[4], (SWATCHES[2][0] + SWATCH_GRID_X, SWATCH_Y)
    tl.path("handP", "position", span, [resting(t0), resting(t5), resting(sw), resting(t0)])

    for s in range(6):
        base = DESIGN_BLOCK_START + DESIGN_BLOCK * s
        pattern_tool(tl, "chalk", s, base, 400, 0, 255)
        pattern_tool(tl, "scissor", s, base + 520, 840, 255, 255, leaving="chalk")
    root = panel_tree(c, folder)
    root["position"], root["visible"] = [0, 0], True
    return tl.document(root, f"The {c['who']}'s design panel; run on the customer scene's \"part2\". "
                             "Designs 0-5 show at frames " + ", ".join(map(str, c["frames"])) + ".")


def scene_tree(c, folder):
    children = [
        sprite("bg", f"{folder}bg.png", (320, 480), (640, 960), z=-1),
        sprite("table", f"{folder}table.png", (370, 420), (420, 260), z=0),
        light_tree(),
        tailor_tree(),
        customer_tree(c, folder),
    ]
    for i, pos in enumerate(RACK):
        children.append(sprite(f"rackCloth{i}", f"{folder}rackCloth{i}.png", pos, (70, 100), z=1))
    children += [
        sprite("tableCloth", f"{folder}tableCloth0.png", CLOTH_AT, CLOTH_SIZE, visible=False, z=3),
        sprite("tableCutCloth", f"{folder}tableClothCut0.png", CLOTH_AT, CLOTH_SIZE, visible=False, z=3),
        sprite("tableAfterCutCloth", f"{folder}tableClothCutFinal0.png", CLOTH_AT, CLOTH_SIZE,
               visible=False, z=3),
        sprite("wrinkles", f"{folder}wrinkles.png", CLOTH_AT, CLOTH_SIZE, opacity=0, z=4),
        sprite("done", f"{folder}done.png", far(DONE_AT), (130, 60), anchor=far_anchor((130, 60)),
               visible=False, z=6),
        sprite("tape", f"{folder}tape.png", (370, 540), (320, 30), visible=False, z=6),
        sprite("scissor", f"{folder}scissor.png", TOOL_OFF, (120, 70), z=7),
        sprite("handShower", f"{folder}handShower.png", TOOL_OFF, (90, 110), z=7),
        sprite("iron", f"{folder}iron.png", IRON_PARKED, (110, 80), z=7),
        sprite("straightner", f"{folder}straightner.png", STRAIGHTENER_PARKED, (110, 60), z=7),
        panel_tree(c, folder),
        sprite("stitchingMachineBack", f"{folder}machine/back.png", MACHINE_OFF, MACHINE_SIZE, [
            sprite("needle", "scene3/needle/0.png", (190, 210), NEEDLE_SIZE, z=2),
            sprite("thread", "scene3/thread/t0.png", (300, 250), THREAD_SIZE, z=2),
            sprite("threadPad", "scene3/thread/0.png", (300, 200), PAD_SIZE, z=1),
            sprite("dress0", f"{folder}machine/style0/s0.png", (140, 90), DRESS_PART_SIZE["s"],
                   visible=False, z=1),
            sprite("dress1", f"{folder}machine/style0/p0.png", (250, 90), DRESS_PART_SIZE["p"],
                   visible=False, z=1),
        ], visible=False, z=9),
        area("machineRect", (MACHINE_IN[0] - MACHINE_SIZE[0] / 2, MACHINE_IN[1] - MACHINE_SIZE[1] / 2,
                             MACHINE_SIZE[0], MACHINE_SIZE[1])),
        node("containerGrid", CONTAINER_AT,
             [sprite(f"needle{h}", f"scene3/needle/{h}.png", pos, NEEDLE_SIZE) for h, pos in enumerate(NEEDLES)]
             + [sprite(f"thread{t}", f"scene3/thread/t{t}.png", pos, THREAD_SIZE) for t, pos in enumerate(THREADS)],
             visible=False, z=11),
        sprite("tick", f"{folder}tick.png", TICK_AT, (70, 70), visible=False, z=11),
        sprite("register", f"{folder}register.png", REGISTER_OFF, (150, 120), z=8),
    ]
    for i in range(3):
        children.append(sprite(f"money{i}", f"{folder}money{i}.png", MONEY_OFF[i], (80, 50), z=9))
    children += [
        sprite("shoppingBagBack", f"{folder}bag/back.png", BAG_OFF, (160, 180), [
            sprite("dress", f"{folder}bag/style0/0.png", (80, 120), BAG_DRESS_SIZE)], visible=False, z=9),
        sprite("shoppingBagFront", f"{folder}bag/front.png", BAG_OFF, (160, 120), visible=False, z=10),
        sprite("popup", f"{folder}popup.png", POPUP_AT, (420, 420), visible=False, scale=0.2, z=12),
        sprite("handP", "scene3/handP.png", (-200, -200), HAND_SIZE, z=15),
    ]
    return node(c["scene"], (0, 0), children, size=[640, 960])


def tool_comes(tl, hand, tool, off, at, hidden=(), leaving=None):
    """"<tool>Come" brings the tool from `off` to `at` (hiding `hidden`, taking the tool before it
    away: `leaving` = (name, from, to)); "<tool>Ani" then points at it."""
    span = tl.anim_frames(f"{tool}Come", 30)
    for name in hidden:
        tl.hold(name, "visible", span, False)
    if leaving:
        name, start, end = leaving
        tl.tween(name, "position", span, list(start), list(end))
    tl.tween(tool, "position", span, list(off), list(at))
    hide_hand(tl, hand, span)
    span = tl.anim_frames(f"{tool}Ani", 60)
    hint(tl, hand, span, at)


def cloth_work(tl, hand, tool, length, over, cloth_from, cloth_to):
    """"<tool>W": the tool goes over the cloth and back, and the cloth turns into its next state."""
    span = tl.anim_frames(f"{tool}W", length)
    tl.path(tool, "position", span, [list(TOOL_AT)] + over + [list(TOOL_AT)])
    tl.switch(cloth_from, span, True, False)
    tl.switch(cloth_to, span, False, True)
    hide_hand(tl, hand, span)


def scene_timeline(c, folder):
    tl = Timeline()
    hand = "handP"

    span = tl.anim_frames("tableClothAni", 90)
    tl.hold(hand, "opacity", span, 255)
    tl.path(hand, "position", span, [[x + 30, y - 50] for x, y in (RACK[0], RACK[5], RACK[0])])

    span = tl.anim_frames("tableClothW", 30)
    tl.tween("tableCloth", "scale", span, 0.6, 1)
    tl.switch("done", span, False, True)
    tl.hold(hand, "opacity", span, 255)
    tl.hold(hand, "position", span, resting(DONE_AT))

    span = tl.anim_frames("measureAni", 60)
    hint(tl, hand, span, CLOTH_AT)

    span = tl.anim_frames("measureW", 60)
    tl.hold("tape", "visible", span, True)
    tl.path("tape", "position", span, [[370, 540], [370, 320], [370, 540]])
    tl.tween("tape", "scale", span, 0.4, 1)
    hide_hand(tl, hand, span)

    # The tools beside the table, one after the other: each comes in as the one before leaves,
    # its hint points at it, and the scissor's and the hand shower's work turns the cloth into
    # its next state.
    tool_comes(tl, hand, "scissor", TOOL_OFF, TOOL_AT, hidden=["tape"])
    cloth_work(tl, hand, "scissor", 150, [[520, 440], [220, 440]], "tableCloth", "tableCutCloth")
    tool_comes(tl, hand, "handShower", TOOL_OFF, TOOL_AT, leaving=("scissor", TOOL_AT, TOOL_OFF))
    cloth_work(tl, hand, "handShower", 170, [[470, 520], [270, 520]], "tableCutCloth", "tableAfterCutCloth")
    tool_comes(tl, hand, "iron", IRON_PARKED, IRON_REST, leaving=("handShower", TOOL_AT, TOOL_OFF))
    tool_comes(tl, hand, "straightner", STRAIGHTENER_PARKED, STRAIGHTENER_REST)

    span = tl.anim_frames("part2Come", 30)
    tl.hold("part2", "visible", span, True)
    tl.tween("part2", "position", span, list(PANEL_OFF), [0, 0])
    for i, (x, y) in enumerate(TILES):
        tl.place(f"part2/gridDress{i}", span, far((x + TILE_OFF_DX, y)), far((x, y)))
    hide_hand(tl, hand, span)

    span = tl.anim_frames("part2Back", 30)
    tl.switch("part2", span, True, False)
    tl.tween("part2", "position", span, [0, 0], list(PANEL_OFF))
    for i, (x, y) in enumerate(TILES):
        tl.hold(f"part2/gridDress{i}", "position", span, list(far((x + TILE_OFF_DX, y))))
    hide_hand(tl, hand, span)

    span = tl.anim_frames("machineCome", 40)
    tl.hold("stitchingMachineBack", "visible", span, True)
    tl.tween("stitchingMachineBack", "position", span, list(MACHINE_OFF), list(MACHINE_IN))
    tl.hold("containerGrid", "visible", span, True)
    for h in range(4):
        tl.hold(f"containerGrid/needle{h}", "visible", span, True)
    for t in range(3):
        tl.hold(f"containerGrid/thread{t}", "visible", span, False)
    tl.hold("tick", "visible", span, True)
    needle = (CONTAINER_AT[0] + NEEDLES[0][0], CONTAINER_AT[1] + NEEDLES[0][1])
    tl.hold(hand, "opacity", span, 255)
    tl.hold(hand, "position", span, resting(needle))

    span = tl.anim_frames("tickClick0", 20)
    tl.path("tick", "scale", span, [1, 0.8, 1])
    for h in range(4):
        tl.switch(f"containerGrid/needle{h}", span, True, False)
    for t in range(3):
        tl.switch(f"containerGrid/thread{t}", span, False, True)
    thread = (CONTAINER_AT[0] + THREADS[0][0], CONTAINER_AT[1] + THREADS[0][1])
    tl.hold(hand, "opacity", span, 255)
    tl.hold(hand, "position", span, resting(thread))

    span = tl.anim_frames("tickClick1", 20)
    tl.path("tick", "scale", span, [1, 0.8, 1])
    tl.switch("tick", span, True, False)
    tl.switch("containerGrid", span, True, False)
    hide_hand(tl, hand, span)

    span = tl.anim_frames("machineAni", 60)
    hint(tl, hand, span, MACHINE_IN)

    for p in range(c["passes"]):
        span = tl.anim_frames(f"machineW{p}", 200)
        tl.path("stitchingMachineBack/needle", "position", span, [[190, 210], [190, 180]] * 4 + [[190, 210]],
                ease=False)
        tl.hold("stitchingMachineBack/dress0", "visible", span, True)
        tl.hold("stitchingMachineBack/dress1", "visible", span, True)
        hide_hand(tl, hand, span)

    span = tl.anim_frames("machineBack", 40)
    tl.tween("stitchingMachineBack", "position", span, list(MACHINE_IN), list(MACHINE_OFF))
    tl.switch("stitchingMachineBack", span, True, False)
    hide_hand(tl, hand, span)

    span = tl.anim_frames("paymentCome", 40)
    for i in range(3):
        tl.tween(f"money{i}", "position", span, list(MONEY_OFF[i]), list(MONEY[i]))
    tl.tween("register", "position", span, list(REGISTER_OFF), list(REGISTER_AT))
    hide_hand(tl, hand, span)

    span = tl.anim_frames("popupCome", 30)
    tl.hold("popup", "visible", span, True)
    tl.tween("popup", "scale", span, 0.2, 1)

    span = tl.anim_frames("popupBack", 30)
    tl.tween("popup", "scale", span, 1, 0.2)
    tl.switch("popup", span, True, False)

    span = tl.anim_frames("moneyToRMAni", 90)
    tl.hold(hand, "opacity", span, 255)
    tl.path(hand, "position", span, [resting(MONEY[1]), resting(REGISTER_AT), resting(MONEY[1])])

    for i in range(3):
        span = tl.anim_frames(f"moneyToRMW{i}", 40)
        tl.tween(f"money{i}", "position", span, list(MONEY[i]), list(REGISTER_AT))
        tl.tween(f"money{i}", "scale", span, 1, 0.5)
        hide_hand(tl, hand, span)

    span = tl.anim_frames("bagAndCustomerBackAni", 60)
    for bag in ("shoppingBagBack", "shoppingBagFront"):
        tl.hold(bag, "visible", span, True)
        tl.hold(bag, "position", span, list(BAG_AT))
    hint(tl, hand, span, BAG_AT)

    span = tl.anim_frames("bagAndCustomerBackW", 60)
    for bag in ("shoppingBagBack", "shoppingBagFront"):
        tl.tween(bag, "position", span, list(BAG_AT), [CUSTOMER_AT[0] + 40, CUSTOMER_AT[1] - 80])
        tl.tween(bag, "scale", span, 1, 0.4)
        tl.switch(bag, span, True, False)
    hide_hand(tl, hand, span)

    span = tl.anim_frames("showCustomerNewDress", 60)
    tl.path(c["node"], "scale", span, [1, 1.12, 1])
    hide_hand(tl, hand, span)

    return tl.document(scene_tree(c, folder), f"The {c['who']}'s order; run on the root node.")


# --------------------------------------------------------------------------------------------
# The customer selection.
# --------------------------------------------------------------------------------------------

SELECTION_CUSTOMERS = [  # layout node, timeline, position, tap area (x, y, w, h)
    ("mom", "selectionMom.csb", (110, 380), (40, 200, 150, 360)),
    ("girl", "selectionGirl.csb", (250, 350), (180, 200, 130, 300)),
    ("boy", "selectionBoy.csb", (390, 350), (330, 200, 120, 300)),
    ("dad", "selectionDad.csb", (530, 390), (465, 200, 140, 380)),
]
# The tap areas are numbered mother, girl, boy, father.
TAP_AREAS = ["mom", "girl", "boy", "dad"]


def selection_customer(name, pos):
    return node(name, pos, [
        node("bodyBone", (0, 0), [sprite("body", f"selection/{name}.png", (0, 0), (120, 300))]),
        node("headBone", (0, 150), [sprite("head", f"selection/{name}Head.png", (0, 0), (90, 90))]),
    ], z=2)


def clouds_tree():
    return node("cloudAndBalloon", (0, 0), [
        sprite("cloud0", "selection/cloud0.png", (220, 880), (200, 90)),
        sprite("cloud1", "selection/cloud1.png", (470, 800), (220, 100)),
        sprite("balloon", "selection/balloon.png", (540, 650), (80, 120)),
    ], z=1)


def selection_layout():
    by_name = {n: (pos, box) for n, _, pos, box in SELECTION_CUSTOMERS}
    children = [sprite("bg", "selection/bg.png", (320, 480), (640, 960), z=-1),
                sprite("sign", "selection/sign.png", (320, 640), (300, 90), z=1),
                clouds_tree()]
    children += [selection_customer(n, pos) for n, _, pos, _ in SELECTION_CUSTOMERS]
    children += [area(f"rect{i}", by_name[n][1]) for i, n in enumerate(TAP_AREAS)]
    tl = Timeline()
    span = tl.anim_frames("ani0", 120)
    tl.path("sign", "scale", span, [1, 1.06, 1])
    return tl.document(node("selection", (0, 0), children, size=[640, 960]),
                       "The shop front: tap areas rect0-rect3 over the mother, the girl, the boy and the father.")


def clouds_timeline():
    tl = Timeline()
    span = tl.anim_frames("ani0", 600)
    tl.path("cloud0", "position", span, [[220, 880], [300, 880], [220, 880]])
    tl.path("cloud1", "position", span, [[470, 800], [400, 800], [470, 800]])
    tl.path("balloon", "position", span, [[540, 650], [540, 700], [540, 650]])
    return tl.document(clouds_tree(), "Clouds and the balloon drifting; run on \"cloudAndBalloon\".")


def selection_customer_timeline(name, pos):
    tl = Timeline()
    span = tl.anim_frames("ani0", 60)
    tl.path("bodyBone", "rotation", span, [0, -3, 0])
    tl.path("headBone", "rotation", span, [0, -6, 0])
    span = tl.anim_frames("ani1", 60)
    tl.path("bodyBone", "rotation", span, [0, 3, 0])
    tl.path("headBone", "rotation", span, [0, 6, 0])
    root = selection_customer(name, (0, 0))
    return tl.document(root, f"The selection's {name} switching between two poses.")


# --------------------------------------------------------------------------------------------
# Particle files the frame and the selection make (others' files are left alone).
# --------------------------------------------------------------------------------------------

# The dress bursts and the selection's small explosions differ only in colour.
DRESS_BURST = {"duration": 0.5, "rate": 200, "life": 0.8, "speed": 200, "angle": 90, "spread": 360, "size": 18,
               "gravityY": 80, "color": None}
SMALL_BURST = {"duration": 0.4, "rate": 180, "life": 0.8, "speed": 200, "angle": 90, "spread": 360, "size": 14,
               "gravityY": 100, "color": None}

PARTICLES = {
    "particles/explosion.plist": {"duration": 0.4, "rate": 220, "life": 0.9, "speed": 220, "angle": 90,
                                  "spread": 360, "size": 16, "gravityY": 120, "color": [255, 214, 90]},
    "particles/explosionNew.plist": {"duration": 0.3, "rate": 200, "life": 0.7, "speed": 180, "angle": 90,
                                     "spread": 360, "size": 14, "gravityY": 0, "color": [140, 220, 255]},
    "particles/successSparkle_fullScreen.plist": {"duration": 1.5, "rate": 120, "life": 1.2, "speed": 260,
                                                  "angle": 90, "spread": 360, "size": 10, "gravityY": 60,
                                                  "color": [255, 250, 200]},
    "particles/dressExplosion4.plist": dict(DRESS_BURST, color=[255, 120, 180]),
    "particles/dressExplosion3.plist": dict(DRESS_BURST, color=[170, 120, 255]),
    "particles/dressExplosion2.plist": dict(DRESS_BURST, color=[120, 230, 160]),
    "particles/click_1.plist": {"duration": 0.15, "rate": 160, "life": 0.5, "speed": 110, "angle": 90,
                                "spread": 360, "size": 14, "gravityY": 0, "color": [255, 200, 240]},
    "particles/explosion_1.plist": dict(SMALL_BURST, color=[255, 180, 80]),
    "particles/explosion_2.plist": dict(SMALL_BURST, color=[120, 200, 255]),
    "particles/bubbleOnStart1.plist": {"duration": 1.0, "rate": 40, "life": 1.5, "speed": 60, "angle": 90,
                                       "spread": 60, "size": 20, "gravityY": -20, "color": [200, 240, 255]},
    "Armatures/explosion_1.plist": dict(SMALL_BURST, color=[255, 230, 120]),
}


# --------------------------------------------------------------------------------------------
# The manifest: every name the code of the frame, the customer scenes and the selection uses.
# --------------------------------------------------------------------------------------------

SOUNDS = [
    "sounds/Camera.mp3", "sounds/completion.mp3", "sounds/popup-come.mp3", "sounds/selection.mp3",
    "sounds/pop_up_close.mp3", "sounds/s_3_4_5_6/openingCloth.mp3",
    "sounds/s_3_4_5_6/inchesTapeMeasuringSound.mp3", "sounds/s_3_4_5_6/scissor_Loop.mp3",
    "sounds/intro/shower.mp3", "sounds/s_3_4_5_6/dragCloth.mp3", "sounds/s_3_4_5_6/ironingCloth.mp3",
    "sounds/s_3_4_5_6/chalk.mp3", "sounds/sewing.mp3", "sounds/dress_ready.mp3",
    "sounds/star-particles-2.mp3", "congratulation.mp3", "completion.mp3",
] + [f"sounds/dressing/{n}.mp3" for n in range(12)]

# The corner buttons sit at x 610.88: 56 points wide keeps them inside the 640-point edge.
FRAME_PICTURES = [("home.png", 56, 56), ("next.png", 56, 56), ("capture.png", 56, 56),
                  ("captureFrame.png", 960, 640), ("black.png", None, None)]

MAIN_ANIMS = ["tableClothAni", "tableClothW", "measureAni", "measureW", "scissorCome", "scissorAni",
              "scissorW", "handShowerCome", "handShowerAni", "handShowerW", "ironCome", "ironAni",
              "straightnerCome", "straightnerAni", "part2Come", "part2Back", "machineCome", "tickClick0",
              "tickClick1", "machineAni", "machineW0", "machineBack", "paymentCome", "popupCome",
              "popupBack", "moneyToRMAni", "moneyToRMW0", "moneyToRMW1", "moneyToRMW2",
              "bagAndCustomerBackAni", "bagAndCustomerBackW", "showCustomerNewDress"]

ROOT_NODES = (["part2", "girl", "light"] + [f"rackCloth{i}" for i in range(6)]
              + ["tableCloth", "tableCutCloth", "tableAfterCutCloth", "done", "scissor", "handShower",
                 "wrinkles", "iron", "straightner", "handP", "containerGrid"]
              + [f"containerGrid/needle{h}" for h in range(4)] + [f"containerGrid/thread{t}" for t in range(3)]
              + ["tick", "stitchingMachineBack"]
              + [f"stitchingMachineBack/{n}" for n in ("needle", "thread", "threadPad", "dress0", "dress1")]
              + ["machineRect", "shoppingBagBack", "shoppingBagBack/dress", "money0", "money1", "money2",
                 "shoppingBagFront"])

PANEL_NODES = ([f"gridDress{i}" for i in range(6)] + ["grid", "done", "handP", "colourGrid"]
               + [f"colourGrid/{n}" for n in range(6)]
               + [f"piece{s}_{k}" for s in range(6) for k in range(6)]
               + [f"finalSketch{s}" for s in range(6)] + ["chalk", "scissor"])

DRESS_NODES = {
    "mother": ["mainBone/dress0Bone/oldDress", "mainBone/dress0Bone/newDress",
               "mainBone/dress0Bone/dress1Bone/oldDress", "mainBone/dress0Bone/dress1Bone/newDress"],
    "girl": ["mainBone/upperDress", "mainBone/lowerDress"],
    "boy": ["mainBone/shirtBone/shirt", "mainBone/rightShoulderBone/rightShoulderDress",
            "mainBone/leftShoulderBone/leftShoulderDress"],
}
DRESS_NODES["father"] = DRESS_NODES["boy"] + ["mainBone/rightShoulderBone/rightArmBone/ra2",
                                              "mainBone/leftShoulderBone/leftArmBone/la2"]


def manifest_lines():
    out = ["# Written by tools/layouts/tailoring_layouts.py: the game-scene frame, the customer",
           "# selection and the four customer orders.", ""]
    out.append("# --- the game-scene frame ---")
    for name, w, h in FRAME_PICTURES:
        out.append(f"picture {name}" + (f" {w} {h}" if w else ""))
    for p in ["particles/click.plist", "particles/moveParticle.plist", "particles/explosionNew.plist",
              "particles/explosion.plist", "particles/successSparkle_fullScreen.plist",
              "particles/dressExplosion4.plist", "particles/dressExplosion3.plist",
              "particles/dressExplosion2.plist"]:
        out.append(f"particle {p}")
    out.append("sound sounds/Camera.mp3")

    out += ["", "# --- the customer selection ---", "layout selection.csb", "layout selectionClouds.csb"]
    out += [f"layout {t}" for _, t, _, _ in SELECTION_CUSTOMERS]
    out += ["node selection.csb cloudAndBalloon"] + [f"node selection.csb {n}" for n in ("mom", "dad", "girl", "boy")]
    out += [f"node selection.csb rect{i}" for i in range(4)]
    out += ["anim selection.csb ani0", "anim selectionClouds.csb ani0"]
    for _, t, _, _ in SELECTION_CUSTOMERS:
        out += [f"anim {t} ani0", f"anim {t} ani1"]
    for p in ["particles/click_1.plist", "particles/moveParticle.plist", "Armatures/explosion_1.plist",
              "particles/explosion_2.plist", "particles/bubbleOnStart1.plist", "particles/explosion_1.plist"]:
        out.append(f"particle {p}")

    out += ["", "# --- shared by the four customers ---", "layout scene3TailorGirl.csb", "layout scene3Light.csb",
            "anim scene3TailorGirl.csb ani0", "anim scene3Light.csb ani0"]
    out += [f"sound {s}" for s in SOUNDS if s != "sounds/Camera.mp3"]
    for h in range(4):
        out.append(f"picture scene3/needle/{h}.png {NEEDLE_SIZE[0]} {NEEDLE_SIZE[1]}")
    for t in range(3):
        out.append(f"picture scene3/thread/t{t}.png {THREAD_SIZE[0]} {THREAD_SIZE[1]}")
        out.append(f"picture scene3/thread/{t}.png {PAD_SIZE[0]} {PAD_SIZE[1]}")

    for c in CUSTOMERS:
        scene, folder = c["scene"], c["scene"] + "/"
        root, design = f"{scene}.csb", f"{scene}DesignSelection.csb"
        out += ["", f"# --- the {c['who']} ---"]
        out += [f"layout {root}", f"layout {design}", f"layout {c['timeline']}", f"anim {c['timeline']} ani0"]
        out += [f"node {root} {n}" for n in ROOT_NODES + [c["node"]]]
        out += [f"node {root} {c['node']}/{p}" for p in DRESS_NODES[c["who"]]]
        out += [f"node {root} part2/{n}" for n in PANEL_NODES]
        anims = MAIN_ANIMS + (["machineW1"] if c["passes"] == 2 else [])
        out += [f"anim {root} {a}" for a in anims]
        out.append(f"anim {design} handIndi")
        for s in range(6):
            for a in ("chalkCome", "chalkAni", "chalkW", "scissorCome", "scissorAni", "scissorW"):
                out.append(f"anim {design} {a}{s}")
        for i in range(6):
            out.append(f"picture {folder}tableCloth{i}.png {CLOTH_SIZE[0]} {CLOTH_SIZE[1]}")
            out.append(f"picture {folder}tableClothCut{i}.png {CLOTH_SIZE[0]} {CLOTH_SIZE[1]}")
            out.append(f"picture {folder}tableClothCutFinal{i}.png {CLOTH_SIZE[0]} {CLOTH_SIZE[1]}")
        for s in range(6):
            for col in range(6):
                base = f"{folder}part2/style{s}/colour{col}"
                out += [f"picture {base}/{k}.png {PIECE_SIZE[0]} {PIECE_SIZE[1]}" for k in range(6)]
                out.append(f"picture {base}/style.png {SKETCH_SIZE[0]} {SKETCH_SIZE[1]}")
        for s in range(6):
            for col in range(6):
                for part in c["parts"]:
                    w, h = DRESS_PART_SIZE[part]
                    out.append(f"picture {folder}machine/style{s}/{part}{col}.png {w} {h}")
                out.append(f"picture {folder}bag/style{s}/{col}.png {BAG_DRESS_SIZE[0]} {BAG_DRESS_SIZE[1]}")
    return out


# --------------------------------------------------------------------------------------------


def main():
    for c in CUSTOMERS:
        folder = c["scene"] + "/"
        write(f"scenes/{c['scene']}.csb", scene_timeline(c, folder))
        write(f"scenes/{c['scene']}DesignSelection.csb", design_timeline(c, folder))
        write(f"scenes/{c['timeline']}", customer_timeline(c, folder))
    write("scenes/scene3TailorGirl.csb", tailor_timeline())
    write("scenes/scene3Light.csb", light_timeline())
    write("scenes/selection.csb", selection_layout())
    write("scenes/selectionClouds.csb", clouds_timeline())
    for name, timeline, pos, _ in SELECTION_CUSTOMERS:
        write(f"scenes/{timeline}", selection_customer_timeline(name, pos))
    for relative, settings in PARTICLES.items():
        write_particles(relative, dict(settings, picture=""))
    write_lines("manifest/tailoring.txt", manifest_lines())


if __name__ == "__main__":
    main()
