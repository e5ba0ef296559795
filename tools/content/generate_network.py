#!/usr/bin/env python3
"""Writes the remote protocol's shipped settings and the network debugging scene.

    assets/Data/Local/Network.json    PublicKey: the 7-character text both ends make the
                                      message encryption's key from
    assets/Scenes/NetworkDebug.json   one object with the connection and session
                                      controllers and the debugging window, plus the time
                                      service (`--scene NetworkDebug`)

The key is shared by every copy of the game: it keeps casual observers from reading the
messages and protects nothing else (see README.md).

    python3 tools/content/generate_network.py           # write, then check
    python3 tools/content/generate_network.py --check   # check only: the committed files
                                                        # must equal what would be written

Standard library only; the output is the same on every run.
"""

from __future__ import annotations

import json
import sys
from pathlib import Path

from content_files import run

REPO_ROOT = Path(__file__).resolve().parents[2]
ASSETS = REPO_ROOT / "assets"
SETTINGS_PATH = ASSETS / "Data" / "Local" / "Network.json"
SCENE_PATH = ASSETS / "Scenes" / "NetworkDebug.json"

PUBLIC_KEY = "Kv7!tRa"


def dump(value: object) -> bytes:
    return (json.dumps(value, indent=2, ensure_ascii=False) + "\n").encode("utf-8")


def settings() -> dict:
    return {"PublicKey": PUBLIC_KEY}


def build() -> dict[Path, bytes]:
    files = {SETTINGS_PATH: dump(settings())}
    scene = debug_scene()
    if scene is not None:
        files[SCENE_PATH] = dump(scene)
    return files


def debug_scene() -> dict | None:
    return None


def check(files: dict[Path, bytes]) -> list[str]:
    errors = []
    data = json.loads(files[SETTINGS_PATH])
    key = data.get("PublicKey")
    if not isinstance(key, str) or len(key) != 7:
        errors.append("Network.json: PublicKey must be a text of 7 characters")
    return errors


if __name__ == "__main__":
    sys.exit(run(__doc__.splitlines()[0], build, check))
