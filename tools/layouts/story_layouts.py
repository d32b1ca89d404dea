#!/usr/bin/env python3
"""Writes the layouts of story scenes 1 and 2 and their manifest into assets/.

Run it after changing it and commit what it writes:

    python3 tools/layouts/story_layouts.py

What the layouts promise the game (the scene code relies on it):
- every tool, item and food sits where a tap reaches it while its hint plays; the tools are off
  screen before their "...Come" and rest at their release points once in;
- the breakfast "part2" of scene 1 is above the screen until "breakfastCome" and the ride "part3"
  right of it until "scoterAni"; the shop "part2" of scene 2 is below the screen until
  "part2Come" and rests at the origin, unscaled, once in (its tools follow the touch in the layer's
  coordinates);
- a hint hand points at its tool from beside it, never covers the tool's centre and stays whole on
  the screen, and every tool a child picks up is at least 44 points on its shorter side
  (tests/assets checks these);
- no animation touches what the game owns: the tools', items' and dresses' positions, opacities
  and scales, the hint hands' opacity, the spots, "rect" and the hair, the landed pictures, the
  dressed dummies, the decoration targets, the grid and the buttons' scale;
- no item rests on its container, no dress on its dummy, and no spot under a tool at rest;
- the decoration buttons and the box items stay out of reach (below the screen, or not yet armed)
  until their "...Come", and the grid is hidden until a button shows it;
- the girls carry the whole bone tree, and their timelines only turn and lift bones;
- every animation keys each property it animates at its own first and last frame, so nothing
  leaks from one animation into another.
"""
from layoutkit import Timeline, area_around, node, sprite, write, write_lines

# --------------------------------------------------------------------------------------------
# Hint hands.
# --------------------------------------------------------------------------------------------


def on_screen(x, y):
    """The hand's position kept where the whole hand shows (it is centred on its position)."""
    half_w, half_h = HAND_SIZE[0] / 2 + 2, HAND_SIZE[1] / 2 + 2
    return [min(max(x, half_w), 640 - half_w), min(max(y, half_h), 960 - half_h)]


def pointing(tl, hand, span, target):
    """The looping hint: the hand taps towards a point and back."""
    x, y = target
    tl.path(hand, "position", span, [on_screen(x + BESIDE + 22, y - 52), on_screen(x + BESIDE, y - 22),
                                     on_screen(x + BESIDE + 22, y - 52)])


def leading(tl, hand, span, start, end, start_off=(None, -30)):
    """The looping hint for a drag: the hand goes from the thing to where it goes. `start_off`
    places it at the thing (right of it by default) where something else lies beside it."""
    dx = BESIDE if start_off[0] is None else start_off[0]
    tl.path(hand, "position", span, [on_screen(start[0] + dx, start[1] + start_off[1]),
                                     on_screen(end[0] + BESIDE, end[1] - 30), on_screen(end[0] + BESIDE, end[1] - 30)])


def away(tl, hand, span):
    tl.hold(hand, "position", span, list(HAND_OFF))


HAND_OFF = (-300, -300)
HAND_SIZE = (60, 80)
BESIDE = HAND_SIZE[0] / 2 + 6  # the hand stays right of what it points at, clear of its centre
OFF_LEFT = (-237.21, 442.75)

# --------------------------------------------------------------------------------------------
# The girls: bones are plain nodes, pieces are sprites under them.
# --------------------------------------------------------------------------------------------


def scene1_girl(name, pos, z):
    g = "scene1/girl/"
    hair = lambda side, dx: node(f"{side}HairBone", (dx, 14), [
        sprite(f"{side}Hair0", g + "messyHair.png", (0, 0), (40, 70), opacity=160),
        sprite(f"{side}Hair1", g + "messyHair.png", (dx / 8, -46), (30, 50), opacity=160),
    ], z=2)
    return node(name, pos, [node("mainBone", (0, 0), [
        sprite("body", g + "body.png", (0, 120), (140, 240)),
        node("faceBone", (0, 290), [
            sprite("face", g + "face.png", (0, 0), (120, 120)),
            hair("left", -62),
            hair("right", 62),
        ], z=1),
    ])], z=z)


def girl_timeline():
    tl = Timeline()
    span = tl.anim("ani0", 2.0)
    tl.path("mainBone", "rotation", span, [0, 2, 0, -2, 0])
    tl.hold("mainBone", "position", span, [0, 0])
    tl.hold("mainBone/faceBone", "rotation", span, 0)
    span = tl.anim("ani1", 0.67)
    tl.path("mainBone", "position", span, [[0, 0], [0, 34], [0, 0]])
    tl.hold("mainBone", "rotation", span, 0)
    span = tl.anim("ani2", 1.0)
    tl.path("mainBone/faceBone", "rotation", span, [0, 7, 0, -7, 0])
    tl.hold("mainBone", "position", span, [0, 0])
    return tl


def scene2_girl(name, pos, z, **extra):
    g = "scene2/girl/"
    return node(name, pos, [node("mainBone", (0, 0), [
        sprite("body", g + "body.png", (0, 120), (140, 240)),
        node("faceBone", (0, 290), [
            sprite("face", g + "face.png", (0, 0), (120, 120)),
            sprite("hair", g + "hair.png", (0, 40), (130, 60), z=1),
        ], z=1),
    ])], z=z, **extra)


def scene2_girl_timeline():
    tl = Timeline()
    span = tl.anim("ani0", 2.0)
    tl.path("mainBone", "rotation", span, [0, 2, 0, -2, 0])
    tl.hold("mainBone", "position", span, [0, 0])
    span = tl.anim("ani1", 0.67)
    tl.path("mainBone", "position", span, [[0, 0], [0, 34], [0, 0]])
    tl.hold("mainBone", "rotation", span, 0)
    return tl


def cycle_girl(pos, **extra):
    r = "scene1/ride/"
    return node("girl", pos, **extra, children=[
        sprite("bike", r + "bike.png", (0, 60), (190, 110)),
        sprite("wheel0", r + "wheel.png", (-62, 34), (70, 70), z=1),
        sprite("wheel1", r + "wheel.png", (62, 34), (70, 70), z=1),
        sprite("rider", r + "rider.png", (0, 160), (100, 160), z=2),
    ])


def cycle_girl_timeline():
    tl = Timeline()
    span = tl.anim("ani0", 0.5)
    for wheel in ("wheel0", "wheel1"):
        tl.key(wheel, "rotation", span[0], 0)
        tl.key(wheel, "rotation", span[1], 360)
    tl.path("rider", "position", span, [[0, 160], [0, 165], [0, 160]])
    return tl


# --------------------------------------------------------------------------------------------
# Scene 1: the room, the breakfast table, the ride. Positions in design points.
# --------------------------------------------------------------------------------------------

S1 = "scene1/"
S1_DUST = [(110, 140), (300, 110), (480, 150)]
S1_WATER = [(170, 215), (395, 235)]
SPOT_OPACITY = 140            # 21 rubbing moves per spot take it to 99
S1_CLEANER_REST = (252.9, 442.75)
S1_WIPER_REST = (214.44, 477.29)
S1_ITEMS = [(347.59, 584.68), (112.15, 300.65), (52.51, 414.17), (222.33, 475.36), (206.94, 272.24)]
ITEM_SIZE = (70, 70)
S1_BASKET_IN, S1_BASKET_OFF = (470, 140), (820, 140)
S1_COMB_REST, S1_COMB_OFF = (242.5, 638.34), (-237.21, 638.34)
S1_GIRL = (470, 330)
S1_RECT = ((470, 625), (140, 130))   # over her head and hair
RECT_OPACITY = 120                   # 36 working moves of the comb
BREAKFAST_OFF = (0, 960)
RIDE_OFF = (700, 0)
MOUTH = (320, 700)

FOODS = [  # node, picture, place on the table, size, hint, tap
    ("egg", "egg", (90, 290), (70, 60), "eggAni", "eggW"),
    ("bread0", "bread", (180, 290), (80, 60), "breadAni", "breadW"),
    ("cookie0", "cookie", (255, 280), (46, 46), "cookies0Ani", "cookies0W"),
    ("cookie1", "cookie", (310, 280), (46, 46), "cookies1Ani", "cookies1W"),
    ("cookie2", "cookie", (365, 280), (46, 46), "cookies2Ani", "cookies2W"),
    ("cookie3", "cookie", (420, 280), (46, 46), "cookies3Ani", "cookies3W"),
    ("cookie4", "cookie", (475, 280), (46, 46), "cookies4Ani", "cookies4W"),
    ("teaCup", "teaCup", (550, 300), (70, 80), "teaAni", "teaW"),
    ("juice", "juice", (550, 190), (60, 90), "juiceAni", "juiceW"),
]
DRINKS = ("teaCup", "juice")


def breakfast_tree(pos):
    b = S1 + "breakfast/"
    return node("part2", pos, [
        sprite("bg", b + "bg.png", (320, 480), (640, 960)),
        sprite("curtain0", b + "curtain.png", (170, 830), (90, 220), z=1),
        sprite("curtain1", b + "curtain.png", (430, 830), (90, 220), z=1),
        scene1_girl("girl", (320, 380), 2),
        sprite("table", b + "table.png", (320, 240), (620, 220), z=5),
    ] + [sprite(n, b + pic + ".png", at, size, z=6) for n, pic, at, size, _, _ in FOODS], z=20)


def breakfast_timeline():
    tl = Timeline()
    for name, _, at, _, hint, tap in FOODS:
        span = tl.anim(hint, 0.67)
        tl.path(name, "scale", span, [1, 1.15, 1])
        drink = name in DRINKS
        span = tl.anim(tap, 2.0 if drink else 1.0)
        a, b = span
        lifted = round(a + (b - a) * 0.35)
        gone = round(a + (b - a) * 0.85)
        tl.key(name, "position", a, list(at), True)
        tl.key(name, "position", lifted, list(MOUTH))
        tl.key(name, "position", b, list(MOUTH))
        tl.key(name, "scale", a, 1)
        tl.key(name, "scale", lifted, 0.6)
        tl.key(name, "scale", b, 0.6)
        tl.key(name, "opacity", a, 255)
        tl.key(name, "opacity", gone, 255)
        tl.key(name, "opacity", b, 0)
        if drink:
            tl.path(name, "rotation", span, [0, 0, -35, -35, 0])
    return tl


def ride_tree(pos):
    r = S1 + "ride/"
    return node("part3", pos, [
        sprite("bg", r + "street.png", (320, 480), (640, 960)),
        cycle_girl((-150, 240), visible=False),  # she shows once she rides
    ], z=25)


def ride_timeline():
    tl = Timeline()
    span = tl.anim("ani0", 16.0)
    tl.key("girl", "position", span[0], [-150, 240])
    tl.key("girl", "position", span[1], [820, 240])
    tl.key("girl", "visible", span[0], True)
    return tl


def scene1_tree():
    return node("scene1", (0, 0), [
        sprite("bg", S1 + "room.png", (320, 480), (640, 960)),
        sprite("curtain0", S1 + "curtain.png", (190, 840), (90, 220), z=1),
        sprite("curtain1", S1 + "curtain.png", (400, 840), (90, 220), z=1),
        sprite("clock", S1 + "clock.png", (105, 700), (90, 90), z=1),
        scene1_girl("girl", S1_GIRL, 3),
    ] + [sprite(f"dust{i}", S1 + "dust.png", at, (120, 60), opacity=SPOT_OPACITY, z=2)
         for i, at in enumerate(S1_DUST)]
      + [sprite(f"water{i}", S1 + "water.png", at, (110, 50), opacity=SPOT_OPACITY, z=2)
         for i, at in enumerate(S1_WATER)]
      + [area_around("rect", *S1_RECT, opacity=RECT_OPACITY, z=4)]
      + [sprite(f"item{i}", f"{S1}item{i}.png", at, ITEM_SIZE, z=5) for i, at in enumerate(S1_ITEMS)]
      + [
        sprite("basketFront", S1 + "basketFront.png", S1_BASKET_OFF, (150, 100), z=6),
        sprite("itemW", S1 + "item0.png", (S1_BASKET_IN[0], S1_BASKET_IN[1] + 60), ITEM_SIZE, opacity=0, z=7),
        sprite("dustCleaner", S1 + "dustCleaner.png", OFF_LEFT, (90, 150), z=8),
        sprite("wipper", S1 + "wiper.png", OFF_LEFT, (100, 130), z=8),
        sprite("comb", S1 + "comb.png", S1_COMB_OFF, (110, 44), z=8),  # thick enough for a child's finger
        node("popup", (300, 790), [
            sprite("bubble", S1 + "popup.png", (0, 0), (420, 220)),
            sprite("text", S1 + "popupText.png", (0, 10), (360, 150), opacity=0, z=1),
        ], scale=0, z=28),
        breakfast_tree(BREAKFAST_OFF),
        ride_tree(RIDE_OFF),
        # Under the breakfast and the ride, which cover the room.
        sprite("handP", S1 + "handP.png", HAND_OFF, HAND_SIZE, z=19),
    ])


def scene1_timeline():
    tl = Timeline()
    popup_timeline(tl, "popupText", 2.5)
    span = tl.anim("besomCome", 1.5)
    tl.come("dustCleaner", span, OFF_LEFT, S1_CLEANER_REST)
    away(tl, "handP", span)
    span = tl.anim("besomIndi", 1.0)
    pointing(tl, "handP", span, S1_CLEANER_REST)
    span = tl.anim("wiperCome", 1.0)
    tl.come("wipper", span, OFF_LEFT, S1_WIPER_REST, 0.7)
    away(tl, "handP", span)
    span = tl.anim("wiperIndi", 1.0)
    pointing(tl, "handP", span, S1_WIPER_REST)
    span = tl.anim("basketCome", 1.0)
    tl.come("basketFront", span, S1_BASKET_OFF, S1_BASKET_IN, 0.7)
    away(tl, "handP", span)
    span = tl.anim("itemBlinking", 1.0)
    leading(tl, "handP", span, S1_ITEMS[0], S1_BASKET_IN)
    tl.hold("itemW", "opacity", span, 0)  # a landing cut short by the next one leaves nothing behind
    span = tl.anim("basketW", 0.67)
    bx, by = S1_BASKET_IN
    tl.key("itemW", "position", span[0], [bx, by + 90], True)
    tl.key("itemW", "position", span[1], [bx, by + 10])
    tl.path("itemW", "opacity", span, [255, 255, 0])
    span = tl.anim("breakfastCome", 0.83)
    tl.come("part2", span, BREAKFAST_OFF, (0, 0), 1.0)
    away(tl, "handP", span)
    tl.hold("itemW", "opacity", span, 0)  # it cuts the last landing short
    span = tl.anim("breakfastBack", 0.83)
    tl.come("part2", span, (0, 0), BREAKFAST_OFF, 1.0)
    span = tl.anim("combCome", 0.83)
    tl.come("comb", span, S1_COMB_OFF, S1_COMB_REST, 0.8)
    away(tl, "handP", span)
    span = tl.anim("combAni", 1.0)
    leading(tl, "handP", span, S1_COMB_REST, S1_RECT[0])
    span = tl.anim("scoterAni", 1.33)
    tl.come("part3", span, RIDE_OFF, (0, 0), 0.8)
    away(tl, "handP", span)
    return tl


def popup_timeline(tl, text_animation, text_seconds):
    """The girl's speech bubble: it pops in, its text fades in, it pops away."""
    span = tl.anim("popupCome", 1.5)
    tl.key("popup", "scale", span[0], 0, True)
    tl.key("popup", "scale", span[0] + 24, 1)
    tl.key("popup", "scale", span[1], 1)
    tl.hold("popup/text", "opacity", span, 0)
    span = tl.anim(text_animation, text_seconds)
    tl.hold("popup", "scale", span, 1)
    tl.key("popup/text", "opacity", span[0], 0)
    tl.key("popup/text", "opacity", span[0] + 40, 255)
    tl.key("popup/text", "opacity", span[1], 255)
    span = tl.anim("popupBack", 0.67)
    tl.key("popup", "scale", span[0], 1, True)
    tl.key("popup", "scale", span[1], 0)
    tl.hold("popup/text", "opacity", span, 255)


# --------------------------------------------------------------------------------------------
# Scene 2: the street and the shop. Positions in design points (the shop's own once it is in).
# --------------------------------------------------------------------------------------------

S2 = "scene2/"
SHOP_OFF = (0, -960)   # below: the tools parked left of the shop stay off screen as it rises
THUMB_AT = (450, 420)
DOOR_AT = (320, 380)
S2_DUST = [(120, 150), (300, 115), (470, 175)]
S2_WATER = [(205, 245), (400, 265)]
S2_CLEANERS = [(130, 780), (290, 805), (450, 780)]   # smudges on the shop window
S2_CLEANER_REST, S2_CLEANER_OFF = (183.03, 447.77), (-237.21, 447.77)
S2_WIPER_REST, S2_WIPER_OFF = (196.38, 432.61), (-237.21, 432.61)
S2_TOWEL_REST, S2_TOWEL_OFF = (171.94, 622.72), (-237.21, 622.72)
SHOWER_REST, SHOWER_OFF = (490, 690), (760, 690)
S2_BASKET_ITEMS = [(114.82, 350.02), (50.61, 274.09), (397.83, 183.91), (285.42, 284.22), (272.49, 353.49)]
S2_BASKET_IN, S2_BASKET_OFF = (525, 110), (820, 110)
BOX_ITEMS = [(380.11, 367.61), (355.99, 409.04), (399.19, 407.99), (436.71, 409.45), (544.69, 421.06),
             (581.14, 369.83), (45.98, 183.38)]
BOX_ITEM_SIZE = (46, 46)
BOX_IN, BOX_OFF = (200, 115), (-220, 115)
DRESSES = [(89.69, 411.41), (149.96, 342.11)]
DRESS_SIZE = (80, 100)
DUMMIES = [(310, 570), (440, 570)]
DUMMY_RECT_SIZE = (80, 100)
BUTTONS_Y, BUTTONS_OFF_Y = 50, -150
BUTTONS_X = [80, 230, 380]   # a hand fits between two buttons
GRID_AT = (10, 100)
GRID_SIZE = (620, 140)
SHOP_GIRL_DOOR, SHOP_GIRL_IN = (320, 300), (565, 250)
# The decoration targets by category, and the size of every picture of that category.
DECO_TARGETS = [("wood", (250, 880), (300, 70)), ("rack", (95, 600), (130, 170)),
                ("displayPiece", (530, 640), (90, 120))]
THUMB_SIZE = (80, 80)
DECO_CHOICES = 6


def shop_tree(pos):
    s = S2 + "shop/"
    return node("part2", pos, [
        sprite("bg", s + "bg.png", (320, 480), (640, 960)),
        sprite("dummy0", s + "dummy.png", DUMMIES[0], (100, 190), z=1),
        sprite("dummy1", s + "dummy.png", DUMMIES[1], (100, 190), z=1),
        area_around("drect0", DUMMIES[0], DUMMY_RECT_SIZE, z=2),
        area_around("drect1", DUMMIES[1], DUMMY_RECT_SIZE, z=2),
        sprite("finalDummyDress0", S2 + "finalDummyDress0.png", (DUMMIES[0][0], DUMMIES[0][1] + 10), (90, 110),
               visible=False, z=3),
        sprite("finalDummyDress1", S2 + "finalDummyDress1.png", (DUMMIES[1][0], DUMMIES[1][1] + 10), (90, 110),
               visible=False, z=3),
    ] + [sprite(name, f"{S2}deco/item{c}/0.png", at, size, visible=False, z=1)
         for c, (name, at, size) in enumerate(DECO_TARGETS)]
      + [scene2_girl("girl", SHOP_GIRL_DOOR, 4, scale=0.5)]
      + [sprite(f"dust{i}", s + "dust.png", at, (120, 60), opacity=SPOT_OPACITY, z=2) for i, at in enumerate(S2_DUST)]
      + [sprite(f"water{i}", s + "water.png", at, (110, 50), opacity=SPOT_OPACITY, z=2)
         for i, at in enumerate(S2_WATER)]
      + [sprite(f"cleaner{i}", s + "smudge.png", at, (110, 60), opacity=SPOT_OPACITY, z=2)
         for i, at in enumerate(S2_CLEANERS)]
      + [sprite(f"basketItem{i}", f"{S2}item{i}.png", at, (60, 60), z=8) for i, at in enumerate(S2_BASKET_ITEMS)]
      + [sprite(f"boxItem{i}", f"{S2}boxitem{i}.png", at, BOX_ITEM_SIZE, visible=False, z=8)
         for i, at in enumerate(BOX_ITEMS)]
      + [sprite(f"earthDress{i}", f"{S2}earthDress{i}.png", at, DRESS_SIZE, visible=False, z=8)
         for i, at in enumerate(DRESSES)]
      + [
        sprite("basketFront", s + "basketFront.png", S2_BASKET_OFF, (140, 100), z=7),
        sprite("basketItemW", S2 + "item0.png", (S2_BASKET_IN[0], S2_BASKET_IN[1] + 60), (60, 60),
               opacity=0, z=9),
        sprite("boxFront", s + "boxFront.png", BOX_OFF, (150, 90), z=7),
        sprite("boxItemW", S2 + "boxitem0.png", (BOX_IN[0], BOX_IN[1] + 55), BOX_ITEM_SIZE, opacity=0, z=9),
        sprite("dustCleaner", s + "dustCleaner.png", S2_CLEANER_OFF, (90, 150), z=10),
        sprite("wiper", s + "wiper.png", S2_WIPER_OFF, (100, 130), z=10),
        sprite("towel", s + "towel.png", S2_TOWEL_OFF, (90, 90), z=10),
        sprite("handShower", s + "handShower.png", SHOWER_OFF, (80, 110), [
            sprite("spray", s + "spray.png", (40, -30), (70, 90), visible=False),
        ], z=10),
    ] + [sprite(f"btn{k}", f"{S2}deco/btn{k}.png", (x, BUTTONS_OFF_Y), (90, 70), z=15)
         for k, x in enumerate(BUTTONS_X)]
      + [
        node("grid", GRID_AT, [
            sprite("gridBg", S2 + "deco/gridBg.png", (GRID_SIZE[0] / 2, GRID_SIZE[1] / 2), GRID_SIZE),
        ], size=list(GRID_SIZE), visible=False, z=16),
        sprite("handP", s + "handP.png", HAND_OFF, HAND_SIZE, z=30),
    ], z=20)


def shop_timeline():
    tl = Timeline()
    span = tl.anim("girlEnterShop", 1.5)
    tl.come("girl", span, SHOP_GIRL_DOOR, SHOP_GIRL_IN, 1.0)
    tl.key("girl", "scale", span[0], 0.5, True)
    tl.key("girl", "scale", span[1], 0.8)
    for come, hint, tool, off, rest in [("besomCome", "besomAni", "dustCleaner", S2_CLEANER_OFF, S2_CLEANER_REST),
                                        ("wiperCome", "wiperAni", "wiper", S2_WIPER_OFF, S2_WIPER_REST),
                                        ("handShowerCome", "handShowerAni", "handShower", SHOWER_OFF, SHOWER_REST)]:
        span = tl.anim(come, 1.0)
        tl.come(tool, span, off, rest, 0.7)
        away(tl, "handP", span)
        span = tl.anim(hint, 1.0)
        pointing(tl, "handP", span, rest)
    span = tl.anim("handShowerW", 4.17)
    a, b = span
    tl.key("handShower", "position", a, list(SHOWER_REST))
    tl.key("handShower", "position", b - 30, list(SHOWER_REST), True)
    tl.key("handShower", "position", b, list(SHOWER_OFF))
    tl.path("handShower", "rotation", (a, b - 30), [0, -25, 0, -25, 0, -25, 0, -25, 0])
    tl.key("handShower", "rotation", b, 0)
    tl.key("handShower/spray", "visible", a, True)
    tl.key("handShower/spray", "visible", b - 30, False)
    tl.key("handShower/spray", "visible", b, False)
    away(tl, "handP", span)
    span = tl.anim("towelAni", 1.0)
    leading(tl, "handP", span, S2_TOWEL_REST, S2_CLEANERS[0])
    # Sorting.
    span = tl.anim("basketCome", 1.0)
    tl.come("basketFront", span, S2_BASKET_OFF, S2_BASKET_IN, 0.7)
    away(tl, "handP", span)
    span = tl.anim("basketItemBlink", 1.0)
    leading(tl, "handP", span, S2_BASKET_ITEMS[2], S2_BASKET_IN)  # the nearest: its way crosses no other
    tl.hold("basketItemW", "opacity", span, 0)
    landing(tl, "basketItemW", "basketItemW", S2_BASKET_IN)
    span = tl.anim("basketBack", 0.83)
    tl.come("basketFront", span, S2_BASKET_IN, S2_BASKET_OFF, 1.0)
    tl.hold("basketItemW", "opacity", span, 0)  # it cuts the last landing short
    for i in range(2):
        tl.key(f"earthDress{i}", "visible", span[0], False)
        tl.key(f"earthDress{i}", "visible", span[1], True)
    away(tl, "handP", span)
    # The second dress lies right of and below the first: the first one's hand comes from below
    # its left half, clear of the second.
    for i, start_off in enumerate([(-14, -90), (None, -30)]):
        span = tl.anim(f"dummyDress{i}Ani", 1.0)
        leading(tl, "handP", span, DRESSES[i], DUMMIES[i], start_off)
    span = tl.anim("toolBoxCome", 1.0)
    tl.come("boxFront", span, BOX_OFF, BOX_IN, 0.7)
    for i in range(len(BOX_ITEMS)):
        tl.key(f"boxItem{i}", "visible", span[0], True)
    away(tl, "handP", span)
    span = tl.anim("toolBoxBlink", 1.0)
    leading(tl, "handP", span, BOX_ITEMS[0], BOX_IN)
    tl.hold("boxItemW", "opacity", span, 0)
    landing(tl, "toolBoxW", "boxItemW", BOX_IN)
    span = tl.anim("toolBoxBack", 0.83)
    tl.come("boxFront", span, BOX_IN, BOX_OFF, 1.0)
    tl.hold("boxItemW", "opacity", span, 0)
    away(tl, "handP", span)
    # Decoration.
    span = tl.anim("rackDressUpBtnCome", 0.83)
    for k, x in enumerate(BUTTONS_X):
        tl.come(f"btn{k}", span, (x, BUTTONS_OFF_Y), (x, BUTTONS_Y), 0.6 + 0.15 * k)
    away(tl, "handP", span)
    span = tl.anim("rackDressUpBtnBlink", 1.0)
    pointing(tl, "handP", span, (BUTTONS_X[0], BUTTONS_Y))
    return tl


def landing(tl, animation, shown, container):
    """An item drops into its container and fades."""
    span = tl.anim(animation, 0.67)
    x, y = container
    tl.key(shown, "position", span[0], [x, y + 90], True)
    tl.key(shown, "position", span[1], [x, y + 10])
    tl.path(shown, "opacity", span, [255, 255, 0])


def scene2_tree():
    return node("scene2", (0, 0), [
        sprite("bg", S2 + "street.png", (320, 480), (640, 960)),
        sprite("shopFront", S2 + "shopFront.png", (330, 520), (480, 560), z=1),
        sprite("door", S2 + "door.png", DOOR_AT, (160, 280), z=2),
        sprite("thumbMachine", S2 + "thumbMachine.png", THUMB_AT, (50, 70), z=3),
        sprite("thumbSign", S2 + "thumbSign.png", (THUMB_AT[0], THUMB_AT[1] + 60), (40, 30), visible=False, z=3),
        scene2_girl("girl", (140, 250), 5),
        node("popup", (300, 790), [
            sprite("bubble", S2 + "popup.png", (0, 0), (420, 220)),
            sprite("text", S2 + "popupText.png", (0, 10), (360, 150), opacity=0, z=1),
        ], scale=0, z=10),
        sprite("streetHand", S2 + "handP.png", HAND_OFF, HAND_SIZE, z=12),
        shop_tree(SHOP_OFF),
    ])


def scene2_timeline():
    tl = Timeline()
    popup_timeline(tl, "textW", 6.67)
    span = tl.anim("thumbAni", 1.0)
    pointing(tl, "streetHand", span, THUMB_AT)
    tl.path("thumbMachine", "scale", span, [1, 1.12, 1])
    span = tl.anim("openDoor", 1.5)
    tl.key("door", "position", span[0], list(DOOR_AT), True)
    tl.key("door", "position", span[1], [DOOR_AT[0] - 68, DOOR_AT[1]])
    tl.key("door", "scale", span[0], 1, True)
    tl.key("door", "scale", span[1], [0.15, 1])
    tl.hold("thumbMachine", "scale", span, 1)
    away(tl, "streetHand", span)
    span = tl.anim("part2Come", 1.0)
    tl.come("part2", span, SHOP_OFF, (0, 0), 0.8)
    span = tl.anim("towelCome", 1.0)
    tl.come("part2/towel", span, S2_TOWEL_OFF, S2_TOWEL_REST, 0.7)
    return tl


# --------------------------------------------------------------------------------------------
# What the code names, for the manifest.
# --------------------------------------------------------------------------------------------

SCENE1_NODES = {
    "scene1.csb": ["clock", "girl", "part2", "part3", "curtain0", "curtain1", "handP", "dustCleaner",
                   "dust0", "dust1", "dust2", "wipper", "water0", "water1", "item0", "item1", "item2",
                   "item3", "item4", "basketFront", "itemW", "comb", "rect", "part2/girl", "part2/curtain0",
                   "part2/curtain1", "part3/girl"] + ["part2/" + f[0] for f in FOODS],
    "scene1TailorGirl.csb": ["mainBone/faceBone/leftHairBone/leftHair0", "mainBone/faceBone/leftHairBone/leftHair1",
                             "mainBone/faceBone/rightHairBone/rightHair0",
                             "mainBone/faceBone/rightHairBone/rightHair1"],
}
SCENE1_ANIMS = {
    "scene1.csb": ["popupCome", "popupText", "popupBack", "besomCome", "besomIndi", "wiperCome", "wiperIndi",
                   "basketCome", "itemBlinking", "basketW", "breakfastCome", "breakfastBack", "combCome",
                   "combAni", "scoterAni"],
    "scene1Part2.csb": [a for f in FOODS for a in (f[4], f[5])],
    "scene1TailorGirl.csb": ["ani0", "ani1", "ani2"],
    "scene1Part3.csb": ["ani0"],
    "scene1CycleGirl.csb": ["ani0"],
    "introClock.csb": ["ani0"],
    "introCurtain0.csb": ["ani0"],
}
SHOP_NODES = (["girl", "handP", "dustCleaner", "dust0", "dust1", "dust2", "wiper", "water0", "water1",
               "handShower", "towel", "cleaner0", "cleaner1", "cleaner2"]
              + [f"basketItem{i}" for i in range(5)]
              + ["basketFront", "basketItemW", "earthDress0", "earthDress1", "drect0", "drect1",
                 "finalDummyDress0", "finalDummyDress1"]
              + [f"boxItem{i}" for i in range(7)]
              + ["boxFront", "boxItemW", "btn0", "btn1", "btn2", "grid", "wood", "rack", "displayPiece"])
SCENE2_NODES = {
    "scene2.csb": ["part2", "girl", "thumbMachine", "thumbSign"] + ["part2/" + n for n in SHOP_NODES],
}
SCENE2_ANIMS = {
    "scene2.csb": ["popupCome", "textW", "popupBack", "thumbAni", "openDoor", "part2Come", "towelCome"],
    "scene2Part2.csb": ["girlEnterShop", "besomCome", "besomAni", "wiperCome", "wiperAni", "handShowerCome",
                        "handShowerAni", "handShowerW", "towelAni", "basketCome", "basketItemBlink",
                        "basketItemW", "basketBack", "dummyDress0Ani", "dummyDress1Ani", "toolBoxCome",
                        "toolBoxBlink", "toolBoxW", "toolBoxBack", "rackDressUpBtnCome", "rackDressUpBtnBlink"],
    "scene2TailorGirl.csb": ["ani0", "ani1"],
}

SOUNDS_SHARED = ["sounds/popup-come.mp3", "popup-come.mp3", "sounds/selection.mp3", "sounds/Camera.mp3",
                 "sounds/pop_up_close.mp3", "sounds/completion.mp3", "sounds/intro/rub.mp3",
                 "sounds/intro/rubbing_soap.mp3", "sounds/item-dragged.mp3", "sounds/dressing/8.mp3",
                 "sounds/dressing/9.mp3", "sounds/dressing/10.mp3", "sounds/dressing/11.mp3"] + \
                [f"sounds/scene1/{n}.mp3" for n in range(6)]
SOUNDS_SCENE1 = ["sounds/popup1.mp3", "sounds/scene1/eating.mp3", "sounds/scene1/drink.mp3",
                 "sounds/scene1/comb.mp3", "sounds/scene1/bicycle-bell.mp3", "sounds/scene1/bicycle-loop.mp3",
                 "sounds/star-particles-2.mp3", "congratulation.mp3", "completion.mp3"] + \
                [f"sounds/scene1/eating/{n}.mp3" for n in range(6)]
SOUNDS_SCENE2 = ["sounds/popup2.mp3", "sounds/scene2/thumb.wav", "sounds/intro/shower.mp3"] + \
                [f"sounds/dressing/{n}.mp3" for n in range(17)] + [f"sounds/dressingF/{n}.mp3" for n in range(5)]


def manifest_lines():
    out = ["# Written by tools/layouts/story_layouts.py: story scenes 1 and 2.", ""]

    def section(title, layouts, nodes, anims, pictures, sounds):
        out.append(f"# --- {title} ---")
        out.extend(f"layout {name}" for name in layouts)
        for layout, paths in nodes.items():
            out.extend(f"node {layout} {p}" for p in paths)
        for layout, names in anims.items():
            out.extend(f"anim {layout} {a}" for a in names)
        out.extend(f"picture {p} {w} {h}" for p, (w, h) in pictures)
        out.extend(f"sound {s}" for s in sounds)
        out.append("")

    section("both scenes", [], {}, {}, [], SOUNDS_SHARED)
    section("scene 1", ["scene1.csb", "scene1Part2.csb", "scene1TailorGirl.csb", "scene1Part3.csb",
                        "scene1CycleGirl.csb", "introClock.csb", "introCurtain0.csb"],
            SCENE1_NODES, SCENE1_ANIMS, [(f"{S1}item{i}.png", ITEM_SIZE) for i in range(5)], SOUNDS_SCENE1)
    pictures = ([(f"{S2}item{i}.png", (60, 60)) for i in range(5)]
                + [(f"{S2}boxitem{i}.png", BOX_ITEM_SIZE) for i in range(7)])
    for c, (_, _, size) in enumerate(DECO_TARGETS):
        for n in range(DECO_CHOICES):
            pictures.append((f"{S2}deco/item{c}/small/{n}.png", THUMB_SIZE))
            pictures.append((f"{S2}deco/item{c}/{n}.png", size))
    section("scene 2", ["scene2.csb", "scene2Part2.csb", "scene2TailorGirl.csb"], SCENE2_NODES, SCENE2_ANIMS,
            pictures, SOUNDS_SCENE2)
    return out


# --------------------------------------------------------------------------------------------


# Every layout file: its timeline, its tree (the parts and girls rest at the origin of the node they
# run on) and what it is.
LAYOUTS = [
    ("scenes/scene1.csb", scene1_timeline, scene1_tree,
     "Scene 1: the girl's room, with the breakfast table and the ride as parts."),
    ("scenes/scene1Part2.csb", breakfast_timeline, lambda: breakfast_tree((0, 0)),
     "Scene 1's breakfast table; run on the room's \"part2\"."),
    ("scenes/scene1TailorGirl.csb", girl_timeline, lambda: scene1_girl("girl", (0, 0), 0),
     "Scene 1's tailor girl; run on the room's and the table's girl."),
    ("scenes/scene1Part3.csb", ride_timeline, lambda: ride_tree((0, 0)),
     "Scene 1's bicycle ride; run on the room's \"part3\"."),
    ("scenes/scene1CycleGirl.csb", cycle_girl_timeline, lambda: cycle_girl((0, 0)),
     "The girl on her bicycle; run on the ride's girl."),
    ("scenes/scene2.csb", scene2_timeline, scene2_tree,
     "Scene 2: the street before the shop, with the shop as \"part2\"."),
    ("scenes/scene2Part2.csb", shop_timeline, lambda: shop_tree((0, 0)),
     "Scene 2's shop; run on the street's \"part2\"."),
    ("scenes/scene2TailorGirl.csb", scene2_girl_timeline, lambda: scene2_girl("girl", (0, 0), 0),
     "Scene 2's tailor girl; run on the street's and the shop's girl."),
]


def main():
    for relative, timeline, tree, comment in LAYOUTS:
        write(relative, timeline().document(tree(), comment))
    write_lines("manifest/story.txt", manifest_lines())


if __name__ == "__main__":
    main()
