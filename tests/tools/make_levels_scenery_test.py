"""The level generator's scenery: stable per level, clear of what the player
reads, and a bridge still needs a river under it. Run by CTest
(make_levels_scenery) or directly: python3 tests/tools/make_levels_scenery_test.py
"""
import copy
import json
import math
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "levels"))
import make_levels  # noqa: E402

SOURCES = sorted((ROOT / "tools" / "levels" / "src").glob("*.json"))
WATER_KINDS = {"Lilies", "Fish"}


def scenery_of(source, name):
    level = json.loads(make_levels.build(copy.deepcopy(source), name)["jsonString"])
    return level["scenery"]


class SceneryTest(unittest.TestCase):
    def test_every_source_gets_scenery_and_the_same_again(self):
        for path in SOURCES:
            source = json.loads(path.read_text())
            with self.subTest(level=path.stem):
                first = scenery_of(source, path.stem)
                self.assertGreaterEqual(len(first), 10)
                self.assertEqual(first, scenery_of(source, path.stem))
        source = json.loads(SOURCES[0].read_text())
        self.assertNotEqual(scenery_of(source, "Level_A"), scenery_of(source, "Level_B"),
                            "the stream is seeded by the level's name")

    def test_pieces_keep_clear_of_sites_and_roads_and_water_pieces_float(self):
        for path in SOURCES:
            source = json.loads(path.read_text())
            built = make_levels.build(copy.deepcopy(source), path.stem)
            level = json.loads(built["jsonString"])
            size = source["mapSize"]
            weights = make_levels.terrain_weights(source, path.stem)
            sites = {s["id"]: s for group in ("towns", "dungeons", "bridges", "narrowPassages") for s in level[group]}
            at = {i: (s["position"]["x"], s["position"]["y"]) for i, s in sites.items()}
            roads = [(at[i], at[j]) for i, s in sites.items() for j in s["attachedTownsIds"] if j in at]
            for piece in level["scenery"]:
                p = (piece["position"]["x"] / 1000, piece["position"]["y"] / 1000)
                with self.subTest(level=path.stem, piece=piece["sceneryName"], at=p):
                    self.assertGreaterEqual(min(math.dist(p, q) for q in at.values()), 1.0)
                    self.assertGreaterEqual(min(make_levels.point_segment_distance(p, a, b) for a, b in roads), 0.45)
                    water = make_levels.water_at(weights, size, p)
                    if piece["sceneryName"] in WATER_KINDS:
                        self.assertGreaterEqual(water, 0.9)
                    elif piece["sceneryName"] != "Reeds":
                        self.assertLessEqual(water, make_levels.DRY)
                    # The depth the battle's depth placer gives that height
                    # (of the unrounded height: within a thousandth).
                    self.assertAlmostEqual(piece["position"]["z"],
                                           1000 * make_levels.scenery_depth(p[1], size[1]), delta=1.01)

    def test_a_bridge_without_a_river_is_refused(self):
        source = json.loads((ROOT / "tools" / "levels" / "src" / "Level_03.json").read_text())
        self.assertTrue(source.get("bridges"))
        source.pop("terrain", None)
        with self.assertRaisesRegex(make_levels.LevelError, "no water under it"):
            make_levels.build(source, "Level_03")


if __name__ == "__main__":
    unittest.main()
