"""The building blocks the layout generators share (python3, standard library only).

- `node`, `sprite`, `particles`, `area`, `area_around`: the nodes of a layout tree;
- `Timeline`: animations laid out one after another, their tracks keyed per (path, property);
- `write`, `write_particles`, `write_lines`: the files under assets/, in the form the pack keeps.

A generator in this folder imports what it needs: `from layoutkit import node, sprite, ...`.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
FPS = 60
GAP = 20  # frames left empty between two animations, so no key of one lands in the next

# --------------------------------------------------------------------------------------------
# Nodes.
# --------------------------------------------------------------------------------------------


def node(name, pos=(0, 0), children=None, **extra):
    n = {"name": name, "type": "node", "position": list(pos)}
    n.update(extra)
    if children:
        n["children"] = children
    return n


def sprite(name, picture, pos, size, children=None, **extra):
    n = {"name": name, "type": "sprite", "picture": picture, "position": list(pos), "size": list(size)}
    n.update(extra)
    if children:
        n["children"] = children
    return n


def particles(name, file, pos, **extra):
    n = {"name": name, "type": "particles", "file": file, "position": list(pos)}
    n.update(extra)
    return n


def area(name, box, **extra):
    """A plain node whose box is a region the game tests: box = (x, y, w, h)."""
    x, y, w, h = box
    n = {"name": name, "type": "node", "position": [x, y], "size": [w, h]}
    n.update(extra)
    return n


def area_around(name, centre, size, **extra):
    """The same region given by its centre and size."""
    (x, y), (w, h) = centre, size
    return area(name, (x - w / 2, y - h / 2, w, h), **extra)


# --------------------------------------------------------------------------------------------
# Timelines.
# --------------------------------------------------------------------------------------------


class Timeline:
    """Animations laid out one after another; tracks keyed per (path, property)."""

    def __init__(self):
        self.animations = []
        self.tracks = {}
        self.cursor = 0

    def anim(self, name, seconds):
        """The next animation, `seconds` long; gives its (first, last) frame."""
        return self.anim_frames(name, round(seconds * FPS))

    def anim_frames(self, name, length, at=None):
        """An animation `length` frames long: the next one, or one laid over the frames from `at`
        (which leaves the cursor where it was)."""
        start = self.cursor if at is None else at
        self.animations.append({"name": name, "from": start, "to": start + length})
        if at is None:
            self.cursor = start + length + GAP
        return start, start + length

    def key(self, path, prop, frame, value, ease=False):
        k = {"frame": frame, "value": value}
        if ease:
            k["ease"] = True
        self.tracks.setdefault((path, prop), {})[frame] = k

    def hold(self, path, prop, span, value):
        self.key(path, prop, span[0], value)
        self.key(path, prop, span[1], value)

    def tween(self, path, prop, span, start, end, ease=True):
        self.key(path, prop, span[0], start, ease)
        self.key(path, prop, span[1], end)

    def path(self, path, prop, span, values, ease=True):
        """Evenly spaced keys through the values, the first at the start, the last at the end."""
        a, b = span
        for i, v in enumerate(values):
            self.key(path, prop, a + round((b - a) * i / (len(values) - 1)), v, ease)

    def come(self, path, span, start, end, arrive=0.4):
        """A slide from `start` to `end` over the first part of the span, then a hold."""
        a, b = span
        self.key(path, "position", a, list(start), True)
        self.key(path, "position", a + round((b - a) * arrive), list(end))
        self.key(path, "position", b, list(end))

    def switch(self, path, span, before, after):
        """Visibility that steps from `before` to `after` on the last frame."""
        self.step(path, "visible", span, before, after)

    def place(self, path, span, before, after):
        """A position that jumps on the last frame."""
        self.step(path, "position", span, list(before), list(after))

    def step(self, path, prop, span, before, after):
        self.key(path, prop, span[0], before)
        if span[1] - 1 > span[0]:
            self.key(path, prop, span[1] - 1, before)
        self.key(path, prop, span[1], after)

    def document(self, root, comment):
        tracks = [{"path": p, "property": prop, "keys": [keys[f] for f in sorted(keys)]}
                  for (p, prop), keys in self.tracks.items()]
        return {"frameRate": FPS, "comment": comment, "root": root,
                "animations": self.animations, "tracks": tracks}


# --------------------------------------------------------------------------------------------
# Files, relative to assets/.
# --------------------------------------------------------------------------------------------


def write(relative, document):
    """A layout (a dictionary, written indented) or a text as it stands."""
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = document if isinstance(document, str) else json.dumps(document, indent=1) + "\n"
    with open(path, "w") as f:
        f.write(text)


def write_particles(relative, settings):
    """A particle file, on one line."""
    write(relative, json.dumps(settings) + "\n")


def write_lines(relative, lines):
    """A manifest: one line each."""
    write(relative, "\n".join(lines) + "\n")
