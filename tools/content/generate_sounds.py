#!/usr/bin/env python3
"""Synthesises the game's sounds under assets/Audio and writes the audio manager template.

    assets/Audio/InGameAudio/<name>.wav     the match sounds (every AudioName value)
    assets/Audio/MainMenuAudio/<name>.wav   the menu and shop music and the purchase chime
    assets/Audio/Common/<name>.wav          the button click every screen uses
    assets/Prefabs/audio/GameAudioManager.json   one child per sound, the music lists
    assets/Prefabs/audio/AudioCopy.json          the template of a further pooled copy

Every sound is 16-bit mono PCM at 22050 Hz, made from sine partials, pitch sweeps and a
seeded noise generator: chimes for coins and rewards, thuds and taps for hits, beeps for
the count-down, a whoosh for a missed swing, fanfares for the result, and calm (menu) or
livelier (shop) loops of 8 seconds that repeat without a seam. The check also reads the
AudioName constants in src/platform/audio/AudioName.h: each must have its sound.

    python3 tools/content/generate_sounds.py           # write, then check
    python3 tools/content/generate_sounds.py --check   # check only: the committed files
                                                       # must equal what would be written

Standard library only; the output is the same on every run.
"""

from __future__ import annotations

import argparse
import io
import json
import math
import re
import sys
import wave
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parents[2]
ASSETS = REPO_ROOT / "assets"
AUDIO_ROOT = ASSETS / "Audio"
PREFAB_ROOT = ASSETS / "Prefabs" / "audio"
AUDIO_NAME_HEADER = REPO_ROOT / "src" / "platform" / "audio" / "AudioName.h"

RATE = 22050
TAU = 2 * math.pi


def note(name: str) -> float:
    """The frequency of a note such as "A4" or "C#5"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0) - (1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed: int) -> None:
        self.state = seed

    def next(self) -> float:
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


class Track:
    """A buffer of float samples that voices are mixed into."""

    def __init__(self, seconds: float) -> None:
        self.samples = [0.0] * int(round(seconds * RATE))

    def tone(self, start: float, length: float, frequency: float, volume: float,
             attack: float = 0.005, decay: float | None = None, partials=(1.0,),
             sweep_to: float | None = None) -> None:
        """A tone with a short attack and either an exponential decay (time constant
        `decay`) or a held level with a release at its end. `sweep_to` glides the pitch."""
        count = int(length * RATE)
        first = int(start * RATE)
        phase = 0.0
        release = min(0.05, length / 4)
        for i in range(count):
            t = i / RATE
            f = frequency if sweep_to is None else frequency * (sweep_to / frequency) ** (t / length)
            phase += TAU * f / RATE
            envelope = min(1.0, t / attack) if attack > 0 else 1.0
            if decay is not None:
                envelope *= math.exp(-t / decay)
            if length - t < release:
                envelope *= (length - t) / release
            value = sum(weight * math.sin(phase * (k + 1)) for k, weight in enumerate(partials))
            if first + i >= len(self.samples):
                break
            self.samples[first + i] += volume * envelope * value

    def noise(self, start: float, length: float, volume: float, seed: int,
              decay: float | None = None, smooth: float = 0.0, swell: bool = False) -> None:
        """Noise, low-passed by `smooth` (0 = none, towards 1 = darker)."""
        generator = Noise(seed)
        first = int(start * RATE)
        level = 0.0
        count = int(length * RATE)
        for i in range(count):
            t = i / RATE
            level = smooth * level + (1 - smooth) * generator.next()
            envelope = math.sin(math.pi * t / length) if swell else 1.0
            if decay is not None:
                envelope *= math.exp(-t / decay)
            if first + i < len(self.samples):
                self.samples[first + i] += volume * envelope * level

    def wav(self) -> bytes:
        peak = max(1e-9, max(abs(s) for s in self.samples))
        scale = 0.85 / peak  # every sound peaks at the same level
        frames = bytearray()
        for s in self.samples:
            value = int(round(max(-1.0, min(1.0, s * scale)) * 32767))
            frames += value.to_bytes(2, "little", signed=True)
        out = io.BytesIO()
        with wave.open(out, "wb") as file:
            file.setnchannels(1)
            file.setsampwidth(2)
            file.setframerate(RATE)
            file.writeframes(bytes(frames))
        return out.getvalue()


# --------------------------------------------------------------------------------------
# The sounds.
# --------------------------------------------------------------------------------------

BELL = (1.0, 0.0, 0.35, 0.0, 0.12)  # odd partials: a bright metallic chime
SOFT = (1.0, 0.18, 0.05)            # a rounded pad or flute


def click() -> Track:
    track = Track(0.06)
    track.tone(0, 0.05, 2200, 0.6, attack=0.0005, decay=0.008)
    track.noise(0, 0.01, 0.25, seed=11, decay=0.003)
    return track


def tap() -> Track:
    track = Track(0.15)
    track.tone(0, 0.14, 620, 0.7, attack=0.001, decay=0.03, partials=(1.0, 0.4))
    track.noise(0, 0.03, 0.3, seed=21, decay=0.01, smooth=0.5)
    return track


def thump() -> Track:
    track = Track(0.35)
    track.tone(0, 0.33, 110, 0.9, attack=0.002, decay=0.09, sweep_to=45)
    track.noise(0, 0.12, 0.45, seed=31, decay=0.04, smooth=0.85)
    return track


def miss() -> Track:
    track = Track(0.32)
    track.noise(0, 0.3, 0.8, seed=41, smooth=0.6, swell=True)
    track.tone(0, 0.3, 300, 0.12, attack=0.05, sweep_to=900)
    return track


def coin() -> Track:
    track = Track(0.4)
    track.tone(0, 0.07, note("B5"), 0.5, attack=0.001, partials=BELL)
    track.tone(0.07, 0.33, note("E6"), 0.55, attack=0.001, decay=0.12, partials=BELL)
    return track


def fly_gold() -> Track:
    track = Track(0.55)
    for i, name in enumerate(["G6", "C7", "E7", "G7"]):
        track.tone(i * 0.06, 0.35, note(name), 0.35, attack=0.001, decay=0.09, partials=BELL)
    track.noise(0, 0.5, 0.05, seed=51, decay=0.15)
    return track


def buy() -> Track:
    track = Track(0.7)
    for i, name in enumerate(["C6", "E6", "G6"]):
        track.tone(i * 0.08, 0.5, note(name), 0.4, attack=0.001, decay=0.15, partials=BELL)
    track.tone(0.26, 0.42, note("C7"), 0.35, attack=0.001, decay=0.18, partials=BELL)
    return track


def beep(track: Track, start: float, length: float, frequency: float) -> None:
    track.tone(start, length, frequency, 0.5, attack=0.003, partials=(1.0, 0.0, 0.3, 0.0, 0.15))


def game_start_1() -> Track:
    track = Track(0.2)
    beep(track, 0, 0.16, note("A5"))
    return track


def game_start_2() -> Track:
    track = Track(0.5)
    beep(track, 0, 0.45, note("A6"))
    return track


def countdown_3s() -> Track:
    track = Track(3.0)
    for second in range(3):
        beep(track, second, 0.16, note("A5"))
    return track


def win() -> Track:
    track = Track(1.9)
    for i, name in enumerate(["C5", "E5", "G5"]):
        track.tone(i * 0.14, 0.16, note(name), 0.4, partials=SOFT)
    for name in ["C5", "E5", "G5", "C6"]:
        track.tone(0.42, 1.4, note(name), 0.28, attack=0.01, decay=0.7, partials=SOFT)
    track.tone(0.42, 1.4, note("C6"), 0.15, attack=0.001, decay=0.4, partials=BELL)
    return track


def lost() -> Track:
    track = Track(1.7)
    for i, name in enumerate(["G4", "F#4", "F4"]):
        track.tone(i * 0.32, 0.3, note(name), 0.4, attack=0.01, partials=SOFT)
    track.tone(0.96, 0.7, note("E4"), 0.45, attack=0.01, decay=0.35, partials=SOFT,
               sweep_to=note("E4") * 0.97)
    return track


def pad_loop(chords: list[list[str]], melody: list[tuple[float, float, str]],
             bass: list[str], beat: float) -> Track:
    """A calm loop: one held chord a bar (4 beats), a bass note a bar, a slow melody."""
    bar = 4 * beat
    track = Track(bar * len(chords))
    for i, chord in enumerate(chords):
        for name in chord:
            track.tone(i * bar, bar, note(name), 0.12, attack=0.35, partials=SOFT)
        track.tone(i * bar, bar, note(bass[i]), 0.2, attack=0.05, decay=bar / 2, partials=SOFT)
    for start, length, name in melody:
        track.tone(start * beat, length * beat, note(name), 0.16, attack=0.03,
                   decay=length * beat, partials=(1.0, 0.3, 0.1))
    return track


def menu_bgm_1() -> Track:
    return pad_loop(
        chords=[["C4", "E4", "G4", "B4"], ["A3", "C4", "E4", "G4"],
                ["F3", "A3", "C4", "E4"], ["G3", "B3", "D4", "F4"]],
        melody=[(0, 1.5, "E5"), (2, 1, "G5"), (3, 1, "D5"), (4, 2, "C5"), (6, 1, "E5"),
                (8, 1.5, "A4"), (10, 1, "C5"), (11, 1, "F5"), (12, 3, "D5")],
        bass=["C3", "A2", "F2", "G2"], beat=0.5)


def menu_bgm_2() -> Track:
    return pad_loop(
        chords=[["D4", "F#4", "A4"], ["B3", "D4", "F#4"], ["G3", "B3", "D4"], ["A3", "C#4", "E4"]],
        melody=[(0, 2, "A4"), (2, 2, "F#4"), (4, 1, "B4"), (5, 1, "A4"), (6, 2, "F#4"),
                (8, 2, "G4"), (10, 1, "B4"), (11, 1, "D5"), (12, 3, "C#5")],
        bass=["D3", "B2", "G2", "A2"], beat=0.5)


def shop_bgm_1() -> Track:
    """A livelier loop: a plucked bass on every beat, an arpeggio on every half beat and
    a light hi-hat, 120 beats a minute."""
    beat = 0.5
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    bass = ["C3", "A2", "F2", "G2"]
    track = Track(4 * beat * len(chords))
    for i, chord in enumerate(chords):
        bar_start = i * 4 * beat
        for b in range(4):
            track.tone(bar_start + b * beat, beat * 0.9, note(bass[i]), 0.3, attack=0.003,
                       decay=0.15, partials=(1.0, 0.5, 0.25))
        # Up the chord and to the root an octave higher, twice a bar.
        arpeggio = chord + [chord[0][:-1] + str(int(chord[0][-1]) + 1)]
        for step in range(8):
            track.tone(bar_start + step * beat / 2, beat / 2 * 0.9, note(arpeggio[step % 4]) * 2,
                       0.12, attack=0.002, decay=0.08, partials=BELL)
            track.noise(bar_start + step * beat / 2, 0.04, 0.06 if step % 2 else 0.03,
                        seed=61 + step, decay=0.01)
    return track


# (folder, name, synthesiser). The AudioName values first, in its order.
SOUNDS = [
    ("MainMenuAudio", "Buy", buy),
    ("Common", "click", click),
    ("InGameAudio", "Coin", coin),
    ("InGameAudio", "Countdown_3s", countdown_3s),
    ("InGameAudio", "FlyGold", fly_gold),
    ("InGameAudio", "GameStart_2", game_start_2),
    ("InGameAudio", "GameStrat_1", game_start_1),
    ("InGameAudio", "Lost", lost),
    ("InGameAudio", "Miss", miss),
    ("InGameAudio", "Tap", tap),
    ("InGameAudio", "Thump", thump),
    ("InGameAudio", "Win", win),
    ("MainMenuAudio", "MenuBgm_1", menu_bgm_1),
    ("MainMenuAudio", "MenuBgm_2", menu_bgm_2),
    ("MainMenuAudio", "ShopBgm_1", shop_bgm_1),
]

BGMS = ["MenuBgm_1", "MenuBgm_2"]
SHOP_SOUNDS = ["ShopBgm_1"]
MAX_SECONDS = 10.0


def clip_path(folder: str, name: str) -> str:
    return f"Audio/{folder}/{name}"


def manager_template() -> dict:
    children = [{
        "name": name,
        "components": [{"type": "AudioSource",
                        "fields": {"clip": clip_path(folder, name), "playOnAwake": False}}],
    } for folder, name, _ in SOUNDS]
    return {
        "name": "GameAudioManager",
        "components": [{
            "type": "GameAudioManager",
            "fields": {
                "copyTemplate": {"template": "Prefabs/audio/AudioCopy"},
                "bgms": [{"object": f"GameAudioManager/{name}"} for name in BGMS],
                "shopSounds": [{"object": f"GameAudioManager/{name}"} for name in SHOP_SOUNDS],
            },
        }],
        "children": children,
    }


def copy_template() -> dict:
    return {"name": "AudioCopy",
            "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]}


def dump(document: dict) -> bytes:
    return (json.dumps(document, indent=2) + "\n").encode("utf-8")


def build() -> dict[Path, bytes]:
    files = {AUDIO_ROOT / folder / f"{name}.wav": make().wav() for folder, name, make in SOUNDS}
    files[PREFAB_ROOT / "GameAudioManager.json"] = dump(manager_template())
    files[PREFAB_ROOT / "AudioCopy.json"] = dump(copy_template())
    return files


def audio_names() -> list[str]:
    text = AUDIO_NAME_HEADER.read_text(encoding="utf-8")
    return re.findall(r'static constexpr std::string_view \w+ = "([^"]+)";', text)


def check(files: dict[Path, bytes]) -> list[str]:
    errors = []
    made = {name for _, name, _ in SOUNDS}
    for name in audio_names():
        if name not in made:
            errors.append(f"AudioName value {name!r} has no sound")
    for path, data in files.items():
        if path.suffix == ".wav":
            with wave.open(io.BytesIO(data)) as file:
                seconds = file.getnframes() / file.getframerate()
                if file.getnchannels() != 1 or file.getsampwidth() != 2:
                    errors.append(f"{path.name}: not 16-bit mono")
                if not 0 < seconds <= MAX_SECONDS:
                    errors.append(f"{path.name}: {seconds:.2f} s long")
        if not path.exists() or path.read_bytes() != data:
            errors.append(f"{path.relative_to(REPO_ROOT)} differs from what the script writes")
    return errors


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="only check; the files must match what would be written")
    args = parser.parse_args()
    files = build()
    if not args.check:
        for path, data in files.items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    errors = check(files)
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
