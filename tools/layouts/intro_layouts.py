#!/usr/bin/env python3
"""Writes the intro's layouts and its two mouth particle files into assets/.

Run it after changing it and commit what it writes:

    python3 tools/layouts/intro_layouts.py

What the layouts promise the game (the scene code relies on it):
- the clock's tap area "clockRect" never moves, and the alarm clock sits inside it;
- the bathroom "part2" is off screen until "part2Come", rests at the origin unscaled while it is in
  (its tools are dragged in the layer's coordinates) and leaves with "part2Back";
- every tool rests at its home point, clear of the work zone "rect", and the hint hand of each
  "...Ani"/"handIndi..." animation points at the tool the game arms next;
- a hint hand points at its tool from beside it and never covers the tool's centre, and every tool a
  child picks up is at least 44 points on its shorter side (tests/assets checks both);
- no animation touches what the game owns: the tools' positions, the hint hand's opacity, the
  face's "soap", drops and mouths, the dressing pieces' visibility and "rect";
- "towelW" and "brushW" start hidden over "towelBtn" and "brushWithPaste" (the game swaps them);
- the dressing buttons are off screen until "dressBtnCome";
- both girls carry the whole bone tree, and their timeline only turns, bends and lifts bones;
- "introClock.csb" and "introCurtain0.csb" animate only the node they run on (path ""), so other
  scenes can run them on their own clock and curtains;
- every animation keys each property it animates at its own first and last frame, so nothing
  leaks from one animation into another.
"""
from layoutkit import Timeline, area, node, particles, sprite, write, write_particles

# --------------------------------------------------------------------------------------------
# Places, in design points. The bedroom is the root's space; the bathroom's space is the same
# while it is in.
# --------------------------------------------------------------------------------------------

CLOCK_AT = (500, 360)
CLOCK_RECT = (440, 300, 120, 120)
POPUP_AT = (320, 640)
SLEEPING_AT = (250, 330)
AWAKE_AT = (330, 330)
BATHROOM_OFF, BATHROOM_IN, BATHROOM_GONE = (700, 0), (0, 0), (-700, 0)
BUTTONS_IN = [(80, 600), (80, 470), (80, 340), (80, 210)]
BUTTONS_OFF_X = -120

BATH_GIRL_AT = (320, 330)
WORK_ZONE = (230, 230, 180, 420)       # over the bathroom girl
SHOWER_OFF, SHOWER_IN = (400, 1080), (400, 820)
TOOLS = {                              # home points (the game's own numbers) and sizes
    "soap": ((137.21, 144.95), (80, 50)),
    "towelW": ((488.65, 152.32), (120, 90)),
    "towelBtn": ((488.65, 152.32), (100, 70)),
    "brushW": ((153.44, 136.45), (120, 44)),          # thick enough for a child's finger
    "brushWithPaste": ((153.44, 136.45), (120, 44)),
    "glass": ((514.04, 147.17), (50, 80)),
}
MOUTH_AT = (320, 520)                  # where a held tool's hint hand leads to
DRINK_AT = (372, 520)


HAND_SIZE = (70, 80)


def beside(point):
    """Where the hint hand sits to point at something: right of it and a little below, far enough
    that its box stays clear of the thing's centre even at the end of its tap (10 points nearer)."""
    return [point[0] + HAND_SIZE[0] / 2 + 11, point[1] - 42]


# --------------------------------------------------------------------------------------------
# The tailor girl: one bone tree for both girls.
# --------------------------------------------------------------------------------------------

G = "intro/girl/"


def leg(side, x):
    return node(f"{side}Leg0Bone", (x, -60), [
        sprite(f"{side}Leg0", G + "thigh.png", (0, -45), (36, 90)),
        sprite(f"{side}Leg0Dress", G + "trouserUpper.png", (0, -45), (44, 94), visible=False, z=1),
        node(f"{side}Leg1Bone", (0, -90), [
            sprite(f"{side}Leg1", G + "shin.png", (0, -45), (32, 90)),
            sprite(f"{side}Leg1Dress", G + "trouserLower.png", (0, -45), (40, 94), visible=False, z=1),
            sprite(f"{side}Cover", G + "sock.png", (0, -80), (36, 36), z=2),
        ]),
    ], z=-1)


def girl_tree(name, pos, **extra):
    face = node("faceBone", (0, 150), [
        sprite("face", G + "face.png", (0, 70), (150, 160)),
        sprite("soap", G + "foam.png", (0, 95), (150, 120), opacity=0, z=1),
        sprite("waterDrop0", G + "waterDrop.png", (-42, 110), (24, 34), opacity=0, z=2),
        sprite("waterDrop1", G + "waterDrop.png", (38, 122), (24, 34), opacity=0, z=2),
        sprite("waterDrop2", G + "waterDrop.png", (-30, 40), (24, 34), opacity=0, z=2),
        sprite("waterDrop3", G + "waterDrop.png", (46, 52), (24, 34), opacity=0, z=2),
        sprite("openMouthDirty", G + "mouthDirty.png", (0, 32), (44, 28), visible=False, z=4),
        sprite("openMouthWhite", G + "mouthWhite.png", (0, 32), (44, 28), visible=False, z=3),
        particles("mouthBubbleParticle", "particles/mouthBubble.plist", (0, 32), visible=False, z=5),
        particles("mouthSplashParticle", "particles/mouthSplash.plist", (0, 32), visible=False, z=5),
        sprite("glasses", G + "glasses.png", (0, 88), (116, 40), visible=False, z=6),
        node("capBone", (0, 150), [sprite("cap", G + "cap.png", (0, 0), (160, 70), visible=False)], z=7),
    ], z=3)
    main = node("mainBone", (0, 0), [
        leg("left", -30),
        leg("right", 30),
        sprite("body", G + "body.png", (0, 45), (130, 170)),
        sprite("shirt", G + "nightShirt.png", (0, 55), (150, 150), z=1),
        sprite("lowerDress", G + "nightShorts.png", (0, -35), (130, 70), z=1),
        sprite("newShirt", G + "newShirt.png", (0, 55), (150, 150), visible=False, z=1),
        node("dressBone", (0, 110), [
            sprite("shirtUpper", G + "shirtCollar.png", (0, 20), (120, 40), visible=False)], z=2),
        face,
    ])
    return node(name, pos, [main], **extra)


def girl_timeline():
    tl = Timeline()
    bones = ("mainBone/faceBone", "mainBone")

    def rest(span):
        tl.hold(bones[0], "rotation", span, 0)
        tl.hold(bones[1], "scale", span, 1)
        tl.hold(bones[1], "position", span, [0, 0])

    span = tl.anim("ani0", 2.0)                       # idle: the head rocks
    rest(span)
    tl.path(bones[0], "rotation", span, [0, 3, 0, -3, 0])
    span = tl.anim("ani1", 0.5)                       # being washed: she squeezes a little
    rest(span)
    tl.path(bones[1], "scale", span, [1, [1.03, 0.97], 1])
    span = tl.anim("react0", 1.0)                     # happy: a hop
    rest(span)
    tl.path(bones[1], "position", span, [[0, 0], [0, 18], [0, 0], [0, 9], [0, 0]])
    span = tl.anim("react1", 1.2)                     # delighted: the head shakes
    rest(span)
    tl.path(bones[0], "rotation", span, [0, -8, 8, -8, 8, 0])
    return tl.document(girl_tree("girl", (0, 0)),
                       "The tailor girl's bone tree and her moods; run on either girl of the intro.")


# --------------------------------------------------------------------------------------------
# The bathroom ("part2").
# --------------------------------------------------------------------------------------------

B = "intro/bathroom/"


def bathroom_tree(pos):
    tools = [sprite(name, B + name + ".png", home, size, z=6,
                    **({"visible": False} if name in ("towelW", "brushW", "brushWithPaste", "glass")
                       else {}))
             for name, (home, size) in TOOLS.items()]
    return node("part2", pos, [
        sprite("bg", B + "bg.png", (320, 480), (640, 960)),
        sprite("curtain", B + "curtain.png", (70, 560), (120, 500), z=1),
        sprite("curtain_0", B + "curtain.png", (570, 560), (120, 500), z=1),
        sprite("shower", B + "shower.png", SHOWER_OFF, (140, 120), z=2),
        sprite("showerWater", B + "showerWater.png", (330, 560), (160, 420), visible=False, z=3),
        girl_tree("girl", BATH_GIRL_AT, z=4),
        area("rect", WORK_ZONE, z=5),
        sprite("drinkGlass", B + "glass.png", DRINK_AT, (50, 80), visible=False, z=5),
    ] + tools + [
        sprite("handP", "intro/hand.png", beside(TOOLS["soap"][0]), HAND_SIZE, z=8),
    ], size=[640, 960])


def bathroom_timeline():
    tl = Timeline()

    def hover(name, target, seconds=0.67):
        span = tl.anim(name, seconds)
        a = beside(target)
        tl.path("handP", "position", span, [a, [a[0] - 10, a[1] + 14], a])

    def lead(name, start, seconds=1.0):
        span = tl.anim(name, seconds)
        tl.path("handP", "position", span, [beside(start), beside(MOUTH_AT), beside(MOUTH_AT)])

    soap, towel = TOOLS["soap"][0], TOOLS["towelBtn"][0]
    brush, glass = TOOLS["brushWithPaste"][0], TOOLS["glass"][0]
    hover("ani0", soap)
    lead("handIndi0", soap)
    span = tl.anim("showerCome", 0.67)
    tl.path("shower", "position", span, [list(SHOWER_OFF), list(SHOWER_IN)])
    hover("handIndi2", SHOWER_IN)
    span = tl.anim("showerW", 3.67)
    tl.switch("showerWater", span, True, False)
    tl.path("shower", "rotation", span, [0, -6, 0, -6, 0, -6, 0])
    hover("ani1", towel)
    lead("handIndi1", towel)
    span = tl.anim("newToolCome", 0.83)               # the soap and towel go, brush and glass come
    for gone in ("soap", "towelBtn"):
        tl.path(gone, "opacity", span, [255, 0], ease=False)
        tl.switch(gone, span, True, False)
    for come in ("brushWithPaste", "glass"):
        tl.hold(come, "visible", span, True)
        tl.path(come, "opacity", span, [0, 255], ease=False)
    hover("brushAni", brush)
    lead("brushIndi", brush)
    hover("glassAni", glass)
    lead("glassIndi", glass)
    span = tl.anim("glassW", 3.33)
    tl.switch("drinkGlass", span, True, False)
    tl.path("drinkGlass", "rotation", span, [0, -50, -50, 0])
    return tl.document(bathroom_tree((0, 0)),
                       "The intro's bathroom: tools, shower and hint hand; run on \"part2\".")


# --------------------------------------------------------------------------------------------
# The bedroom: the root of "intro.csb".
# --------------------------------------------------------------------------------------------

R = "intro/bedroom/"


def bedroom_tree():
    buttons = [sprite(f"btn{i}", f"{R}btn{i}.png", (BUTTONS_OFF_X, y), (110, 110), z=6)
               for i, (_, y) in enumerate(BUTTONS_IN)]
    return node("intro", (0, 0), [
        sprite("bg", R + "bg.png", (320, 480), (640, 960)),
        sprite("window", R + "window.png", (160, 700), (220, 240), z=1),
        sprite("curtain0", R + "curtain.png", (70, 700), (90, 260), z=2),
        sprite("curtain1", R + "curtain.png", (250, 700), (90, 260), z=2),
        sprite("bed", R + "bed.png", (250, 250), (380, 220), z=1),
        sprite("sleepingGirl", R + "sleepingGirl.png", SLEEPING_AT, (240, 120), z=2),
        girl_tree("tailorAwake", AWAKE_AT, visible=False, z=3),
        sprite("table", R + "table.png", (500, 230), (120, 140), z=1),
        sprite("clock", R + "clock.png", CLOCK_AT, (100, 100), z=2),
        area("clockRect", CLOCK_RECT, z=2),
        sprite("popup", R + "popup.png", POPUP_AT, (460, 240), visible=False, z=3, children=[
            sprite("text", R + "popupText.png", (230, 120), (380, 140), opacity=0)]),
        dict(bathroom_tree(BATHROOM_OFF), z=4),
    ] + buttons, size=[640, 960])


def bedroom_timeline():
    tl = Timeline()
    span = tl.anim("ani0", 1.5)                       # the speech bubble is up and bobs
    tl.hold("popup", "visible", span, True)
    tl.hold("popup", "scale", span, 1)
    tl.path("popup", "position", span, [list(POPUP_AT), [POPUP_AT[0], POPUP_AT[1] + 10], list(POPUP_AT)])
    span = tl.anim("textW", 3.0)                      # its text writes itself
    tl.hold("popup", "position", span, list(POPUP_AT))
    tl.path("popup/text", "opacity", span, [0, 255], ease=False)
    span = tl.anim("ani1", 0.67)                      # and it goes
    tl.path("popup", "scale", span, [1, 0])
    tl.switch("popup", span, True, False)
    span = tl.anim("clockRing", 0.5)
    x, y = CLOCK_AT
    tl.path("clock", "position", span, [[x, y], [x - 4, y + 2], [x + 4, y], [x - 4, y + 2], [x, y]],
            ease=False)
    tl.path("clock", "scale", span, [1, 1.1, 1])
    span = tl.anim("tailorAwake", 0.67)
    tl.hold("clock", "position", span, list(CLOCK_AT))
    tl.hold("clock", "scale", span, 1)
    tl.path("sleepingGirl", "opacity", span, [255, 0], ease=False)
    tl.switch("sleepingGirl", span, True, False)
    tl.hold("tailorAwake", "visible", span, True)
    tl.path("tailorAwake", "opacity", span, [0, 255], ease=False)
    span = tl.anim("part2Come", 0.83)
    tl.path("part2", "position", span, [list(BATHROOM_OFF), list(BATHROOM_IN)])
    span = tl.anim("part2Back", 0.83)
    tl.path("part2", "position", span, [list(BATHROOM_IN), list(BATHROOM_GONE)])
    span = tl.anim("dressBtnCome", 0.83)
    for i, (bx, by) in enumerate(BUTTONS_IN):
        tl.path(f"btn{i}", "position", span, [[BUTTONS_OFF_X, by], [bx, by]])
    for n in range(4):                                # each hint also settles the buttons before it
        span = tl.anim(f"btn{n}Ani", 0.67)
        for i in range(n):
            tl.hold(f"btn{i}", "scale", span, 1)
        tl.path(f"btn{n}", "scale", span, [1, 1.15, 1])
    return tl.document(bedroom_tree(), "The intro: the bedroom, with the bathroom \"part2\" in it.")


# --------------------------------------------------------------------------------------------
# The small loops: the clock's tick and the curtains.
# --------------------------------------------------------------------------------------------


def sway(root, comment, values):
    tl = Timeline()
    span = tl.anim("ani0", 2.0)
    tl.path("", "scale", span, values)
    return tl.document(root, comment)


def clock_timeline():
    tl = Timeline()
    span = tl.anim("ani0", 1.0)
    tl.path("", "rotation", span, [0, 3, 0, -3, 0])
    return tl.document(sprite("clock", R + "clock.png", (0, 0), (100, 100)),
                       "The alarm clock ticking; animates only the node it runs on.")


# The mouth's particle files, which the girl's "mouthBubbleParticle" and "mouthSplashParticle" name.
PARTICLES = {
    "particles/mouthBubble.plist": {"duration": -1, "rate": 24, "life": 0.8, "speed": 30, "angle": 90,
                                    "spread": 120, "size": 10, "gravityY": -10, "color": [235, 250, 255],
                                    "picture": ""},
    "particles/mouthSplash.plist": {"duration": 0.4, "rate": 90, "life": 0.6, "speed": 90, "angle": 270,
                                    "spread": 140, "size": 9, "gravityY": 120, "color": [150, 210, 255],
                                    "picture": ""},
}


def main():
    write("scenes/intro.csb", bedroom_timeline())
    write("scenes/introPart2.csb", bathroom_timeline())
    write("scenes/introTailorGirl.csb", girl_timeline())
    write("scenes/introClock.csb", clock_timeline())
    write("scenes/introCurtain0.csb",
          sway(sprite("curtain0", R + "curtain.png", (0, 0), (90, 260)),
               "A bedroom curtain swaying; animates only the node it runs on.", [1, [0.94, 1], 1]))
    write("scenes/introPart2Curtain.csb",
          sway(sprite("curtain", B + "curtain.png", (0, 0), (120, 500)),
               "A bathroom curtain swaying; animates only the node it runs on.", [1, [0.96, 1], 1]))
    for relative, settings in PARTICLES.items():
        write_particles(relative, settings)


if __name__ == "__main__":
    main()
