#!/usr/bin/env python3
"""Writes the application shell's scenes (standard library only, the same bytes every run):

  Scenes/SceneLoader.json   the loading screen between scenes: the SceneLoader, its bar on
                            Progress, "{0}%" on ProgressPercent and the label "SceneLoader_Label"

`--check` checks only: the committed files must be what this script writes."""

from __future__ import annotations

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import content_files  # noqa: E402

ASSETS = content_files.REPO_ROOT / "assets"
UI_LAYER = 5  # the UI camera's culling mask (32) draws only canvases on this layer
SCREEN = [750, 1624]
BACKGROUND = [0.16, 0.2, 0.3, 1]
BAR_BACK = [0.1, 0.12, 0.18, 1]
BAR_FILL = [1.0, 0.66, 0.2, 1]
WHITE = [1, 1, 1, 1]


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"object": path}


def obj(name, components=(), children=()):
    o = {"name": name}
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(0, 0), position=(0, 0)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(position)}


FULL = rect((0, 0), (1, 1))


def ui_obj(name, rect_transform, components=(), children=()):
    o = {"name": name, "rectTransform": rect_transform}
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def ui_camera():
    return obj("UICamera", [comp("Camera", orthographic=True, orthographicSize=5, depth=1,
                                 clearFlags="Depth", cullingMask=1 << UI_LAYER)])


def canvas(children, extra=()):
    """The scene's root canvas on the UI layer, seen through "UICamera"."""
    node = ui_obj("Canvas", {}, [
        comp("Canvas", renderMode="ScreenSpaceCamera", worldCamera=ref("UICamera")),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=SCREEN,
             matchWidthOrHeight=1),
        *extra,
    ], children)
    return {**node, "layer": UI_LAYER}


def text(name, rect_transform, size, components=(), value=""):
    return ui_obj(name, rect_transform, [
        comp("Text", text=value, fontSize=size, alignment="MiddleCenter", color=WHITE),
        *components,
    ])


def progress_bar(name, position, source_path):
    """A bar whose fill follows the number at `source_path` (0 to 1)."""
    return ui_obj(name, rect(size=(560, 36), position=position), [
        comp("Image", color=BAR_BACK),
    ], [
        ui_obj("Fill", rect((0, 0), (1, 1), size=(-8, -8)), [
            comp("Image", color=BAR_FILL, type="Filled", fillMethod="Horizontal", fillAmount=0),
            comp("FillAmountBinder", path=source_path),
        ]),
    ])


def scene_loader_scene():
    return {"objects": [
        ui_camera(),
        canvas([
            ui_obj("Background", FULL, [comp("Image", color=BACKGROUND)]),
            text("Label", rect(size=(600, 80), position=(0, -520)), 44,
                 [comp("TextLocalize", key="SceneLoader_Label")]),
            progress_bar("Bar", (0, -600), "Progress"),
            text("Percent", rect(size=(300, 60), position=(0, -660)), 36,
                 [comp("TextBinder", path="ProgressPercent", formatString="{0}%")]),
        ], [comp("DataContext"), comp("DataContextRegister", requiredSource="SceneLoader")]),
        obj("SceneLoader", [comp("SceneLoader")]),
    ]}


def text_of(asset) -> bytes:
    return (json.dumps(asset, indent=2, ensure_ascii=False) + "\n").encode("utf-8")


def build() -> dict[Path, bytes]:
    return {
        ASSETS / "Scenes/SceneLoader.json": text_of(scene_loader_scene()),
    }


def check(files: dict[Path, bytes]) -> list[str]:
    errors = []
    for path, data in files.items():
        scene = json.loads(data)
        if not any(o.get("name") == "UICamera" for o in scene["objects"]):
            errors.append(f"{path.name}: no UICamera")
    return errors


if __name__ == "__main__":
    sys.exit(content_files.run(__doc__, build, check))
