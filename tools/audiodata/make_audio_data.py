#!/usr/bin/env python3
"""Writes assets/Resources/Audio/AudioManagerData.json, the game's audio
category tree, in the flat stored form (every node in pre-order, each parent
before its children).

The tree is authoring data and lives here as a table; rerun the script after
changing it and commit both. Clip paths name the clips that tools/sfxgen
writes to build/assets/audio/ (resource paths "audio/<folder>/<name>").

usage: tools/audiodata/make_audio_data.py [OUT.json]
"""

import json
import os
import sys

# Inner categories added below the standard five (unique numbers 1..5).
BATTLE_MUSIC = 1001
STINGERS = 1002
MENU_MUSIC = 1003
FIGHTS = 1004
TOWN_EVENTS = 1005
ORDERS = 1006
INTERFACE = 1007


def clips(folder, leaf, weights=None):
    if weights is None:
        return {"m_AudioData": [f"audio/{folder}/{leaf}.wav"]}
    return {
        "m_AudioData": [f"audio/{folder}/{leaf}_{i + 1}.wav" for i in range(len(weights))],
        "m_AudioDataWeight": list(weights),
        "m_SoundRandomization": True,
    }


def low_pass(cutoff, q=1.0):
    return {"m_EnabledFilters": 1, "m_FiltersHolder": [{"LowPass": {"cutoffFrequency": cutoff, "lowpassResonanceQ": q}}]}


def fade_in(seconds):
    return {"FadeIn": {"Fade": [{"time": 0, "value": 0}, {"time": seconds, "value": 1}], "Type": 0}}


# (ID, unique number, children or settings). A node with a list is inner.
TREE = ("Master", 1, {"m_DefaultBus": "Master"}, [
    ("Music", 2, {"m_DefaultBus": "Music"}, [
        # Battle music cannot start while a victory or defeat stinger plays.
        ("BattleMusic", BATTLE_MUSIC, {"m_BlockedByCategoryIds": [STINGERS]}, [
            ("GameAmbientMusic", 2024552842, {"m_Loop": True, "m_Volume": 0.7, **clips("Music", "GameAmbientMusic")}),
        ]),
        ("Stingers", STINGERS, {}, [
            ("Victory", 1768614120, {"m_NextAllowedAudioDelay": 1.0, **clips("SFX", "Victory")}),
            ("Defeat", 254780147, {"m_NextAllowedAudioDelay": 1.0, **clips("SFX", "Defeat")}),
        ]),
        ("MenuMusic", MENU_MUSIC, {}, [
            ("FirstTimeAppStartMusic", 497819204,
             {"m_Loop": True, "m_Volume": 0.8, **clips("Music", "FirstTimeAppStartMusic")}),
            # The pause music sits behind the menu: muffled, fading in.
            ("PauseMenuMusic", 696825595,
             {"m_Loop": True, "m_Volume": 0.6, "m_EnabledFilters": 1 | 64,
              "m_FiltersHolder": [{"LowPass": {"cutoffFrequency": 1200, "lowpassResonanceQ": 1}, **fade_in(1.0)}],
              **clips("Music", "PauseMenuMusic")}),
        ]),
    ]),
    ("SFX", 3, {"m_DefaultBus": "SFX"}, [
        # Mass fights: each leaf waits 0.12 s between starts and the two share
        # a 0.06 s gap, so at most ~16 fight sounds start per second and, with
        # clips under half a second, about eight ring at once. Fights also hold
        # back while a stinger plays.
        ("Fights", FIGHTS, {"m_NextAllowedAudioDelay": 0.06, "m_BlockedByCategoryIds": [STINGERS]}, [
            ("WinFightWithEnemyUnit", 143578609,
             {"m_Volume": 0.55, "m_NextAllowedAudioDelay": 0.12, "m_PitchRandomization": True,
              "m_PitchRandomizationValue": 0.06, **clips("SFX", "WinFightWithEnemyUnit", [4, 3, 3])}),
            ("LoseFightWithEnemyUnit", 1525796561,
             {"m_Volume": 0.55, "m_NextAllowedAudioDelay": 0.12, "m_PitchRandomization": True,
              "m_PitchRandomizationValue": 0.06, **clips("SFX", "LoseFightWithEnemyUnit", [4, 3, 3])}),
        ]),
        ("TownEvents", TOWN_EVENTS, {}, [
            ("TownCaptured", 1461492879, {"m_Volume": 0.9, "m_NextAllowedAudioDelay": 0.25, **clips("SFX", "TownCaptured")}),
            ("TownLost", 185418533, {"m_Volume": 0.9, "m_NextAllowedAudioDelay": 0.25, **clips("SFX", "TownLost")}),
        ]),
        ("Orders", ORDERS, {}, [
            ("TownSelected", 767158172, {"m_Volume": 0.8, "m_NextAllowedAudioDelay": 0.05, **clips("SFX", "TownSelected", [4, 3, 3])}),
            ("TownDeselected", 1013233528,
             {"m_Volume": 0.7, "m_NextAllowedAudioDelay": 0.05, **clips("SFX", "TownDeselected", [4, 3, 3])}),
            ("SelectedEnemyTown", 1669468430,
             {"m_Volume": 0.8, "m_NextAllowedAudioDelay": 0.05, **clips("SFX", "SelectedEnemyTown", [4, 3, 3])}),
            ("UnitSent", 1778484317, {"m_Volume": 0.7, "m_NextAllowedAudioDelay": 0.08, **clips("SFX", "UnitSent")}),
        ]),
        ("Interface", INTERFACE, {}, [
            ("UIButtonClick", 298325950,
             {"m_Volume": 0.8, "m_NextAllowedAudioDelay": 0.04, **clips("SFX", "UIButtonClick", [3, 2, 2])}),
            ("StarGained", 1569843081, {"m_NextAllowedAudioDelay": 0.1, **clips("SFX", "StarGained")}),
        ]),
    ]),
    ("Characters", 4, {"m_DefaultBus": "VO"}, [
        ("Voice_Cats", 1735243141, {"m_NextAllowedAudioDelay": 0.5, **clips("Characters", "Voice_Cats")}),
        ("Voice_Zombies", 1675269875, {"m_NextAllowedAudioDelay": 0.5, **clips("Characters", "Voice_Zombies")}),
        ("Voice_Toasters", 1718909841, {"m_NextAllowedAudioDelay": 0.5, **clips("Characters", "Voice_Toasters")}),
        ("Voice_Frogs", 1629422396, {"m_NextAllowedAudioDelay": 0.5, **clips("Characters", "Voice_Frogs")}),
    ]),
    ("VO", 5, {"m_DefaultBus": "VO"}, []),
])


def flatten(node, parent, order, depth, out):
    node_id, unique_id, settings = node[0], node[1], node[2]
    children = node[3] if len(node) > 3 else []
    entry = {"m_ID": node_id, "m_UniqueId": unique_id, "m_ParentUniqueId": parent, "m_OrderIdx": order,
             "m_Depth": depth}
    entry.update(settings)
    out.append(entry)
    for i, child in enumerate(children):
        flatten(child, unique_id, i, depth + 1, out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "assets", "Resources", "Audio", "AudioManagerData.json")
    out_path = sys.argv[1] if len(sys.argv) > 1 else default
    nodes = []
    flatten(TREE, -1, -1, 0, nodes)
    ids = [n["m_UniqueId"] for n in nodes]
    if len(ids) != len(set(ids)):
        sys.exit("duplicate unique numbers in the tree")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("{\n  \"kind\": \"AudioManagerData\",\n  \"m_SavedTree\": [\n")
        f.write(",\n".join("    " + json.dumps(n) for n in nodes))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
