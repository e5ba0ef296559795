#!/usr/bin/env python3
"""Checks that every asset path the scenes, templates and animations name exists, and that
every canvas drawn through a camera is seen by it.

Scenes and templates name sprites, templates, animations, materials and sounds by resource
path ("Sprites/ui/Button", "Prefabs/ui/NameTag"), without the file's extension. A path that
names no file shows nothing in the running game, so this check lists every such path with
the file that names it. A canvas drawn through a camera ("ScreenSpaceCamera") shows only when
its object's layer is in that camera's culling mask, so a scene's canvas on a layer its
camera leaves out is listed too.

    python3 tools/content/check_references.py --check   # exit 1 when a path names nothing

Standard library only. Names resolved through tables (sprite names such as "Icon_jinbi")
are not paths and are not checked here.
"""

from __future__ import annotations

import argparse
import json
import sys
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parents[2]
ASSETS = REPO_ROOT / "assets"

# Resource folder -> the extensions a path under it may resolve to.
KINDS = {
    "Sprites/": (".png", ".json"),
    "Textures/": (".png", ".json"),
    "Prefabs/": (".json",),
    "Animations/": (".json",),
    "Materials/": (".json",),
    "Audio/": (".wav", ".json"),
    "Scenes/": (".json",),
}

# Where paths are named.
SOURCES = ("Scenes", "Prefabs", "Animations", "Materials")


def strings(value):
    """Every string held anywhere in a parsed JSON value."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


# Language suffixes of localized sprite tables: a LocalizedSpriteContainer names the base
# "Sprites/localized/ui" of the tables "ui.CHS", "ui.ENU", ...
LANGUAGE_SUFFIXES = (".CHS", ".CHT", ".ENU")


def resolves(path: str) -> bool:
    if (ASSETS / path).is_dir():
        return True  # a folder named as the root of paths built at run time
    if any((ASSETS / (path + suffix + ".json")).is_file() for suffix in LANGUAGE_SUFFIXES):
        return True
    for prefix, extensions in KINDS.items():
        if path.startswith(prefix):
            if Path(path).suffix in extensions and (ASSETS / path).is_file():
                return True
            return any((ASSETS / (path + ext)).is_file() for ext in extensions)
    return True


def missing_references() -> list[str]:
    problems = []
    for folder in SOURCES:
        for file in sorted((ASSETS / folder).rglob("*.json")):
            try:
                data = json.loads(file.read_text(encoding="utf-8"))
            except (OSError, ValueError) as error:
                problems.append(f"{file.relative_to(REPO_ROOT)}: unreadable ({error})")
                continue
            for text in sorted(set(strings(data))):
                if any(text.startswith(prefix) for prefix in KINDS) and not resolves(text):
                    problems.append(f"{file.relative_to(REPO_ROOT)}: \"{text}\" names no file")
    return problems


def objects_by_path(objects, prefix=""):
    """Every named object of a scene by its path ("Canvas/Panel")."""
    for o in objects:
        if "name" not in o:
            continue
        path = prefix + o["name"]
        yield path, o
        yield from objects_by_path(o.get("children", []), path + "/")


def unseen_canvases() -> list[str]:
    problems = []
    for file in sorted((ASSETS / "Scenes").glob("*.json")):
        try:
            scene = json.loads(file.read_text(encoding="utf-8"))
        except (OSError, ValueError):
            continue  # reported by missing_references
        objects = dict(objects_by_path(scene.get("objects", [])))
        for path, o in objects.items():
            for component in o.get("components", []):
                fields = component.get("fields", {})
                if component.get("type") != "Canvas" or fields.get("renderMode") != "ScreenSpaceCamera":
                    continue
                camera_path = (fields.get("worldCamera") or {}).get("object")
                camera = objects.get(camera_path, {})
                masks = [c.get("fields", {}).get("cullingMask", -1)
                         for c in camera.get("components", []) if c.get("type") == "Camera"]
                layer = o.get("layer", 0)
                if masks and not (masks[0] >> layer) & 1:
                    problems.append(f"{file.relative_to(REPO_ROOT)}: canvas \"{path}\" on layer "
                                    f"{layer} is not seen by its camera \"{camera_path}\"")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check (the only mode)")
    parser.parse_args()
    problems = missing_references() + unseen_canvases()
    for problem in problems:
        print(f"error: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
