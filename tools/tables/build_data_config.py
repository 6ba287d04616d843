#!/usr/bin/env python3
"""Fills content/settings/DataConfigCollection.json from the design tables in content/tables.

Each table file is one JSON array of rows; it replaces the asset field that holds that table. The asset's
other fields (the swap map, the four switches) are kept as they are. Run by hand from anywhere after editing
a table; the liveops tests fail while the asset and the tables differ.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")
ASSET = os.path.join(ROOT, "content", "settings", "DataConfigCollection.json")

# Asset fields in declaration order, with the table file each one is filled from.
FIELDS = [
    ("skins", "Skins"),
    ("dailyRws", "DailyRewards"),
    ("notifications", "Notifications"),
    ("levelChests", "LevelChests"),
    ("starChests", "StarChests"),
    ("shopItems", "ShopItems"),
    ("freeRws", "FreeRewards"),
    ("collectionMilestones", "CollectionMilestones"),
    ("dailyQuests", "DailyQuests"),
    ("dailyQuestRewards", "DailyQuestRewards"),
    ("boosterItems", "Boosters"),
    ("powerUpItems", "PowerUps"),
    ("raceRws", "RaceRewards"),
    ("onlineRws", "OnlineRewards"),
    ("weeklyContestRws", "WeeklyContestRewards"),
    ("dailyTournamentRws", "DailyTournamentRewards"),
]
# Fields that no table fills, with their values for a new asset.
KEPT = [
    ("m_swapEdibleDictionary", {"keyValues": []}),
    ("freeCoinEnabled", True),
    ("shopItemFreeItemEnabled", True),
    ("x2RewardLiveOps", True),
    ("levelShowBanner", 10),
]


def main():
    old = {}
    if os.path.exists(ASSET):
        with open(ASSET, encoding="utf-8") as f:
            old = json.load(f)
    asset = {}
    for field, table in FIELDS:
        path = os.path.join(TABLES, table + ".json")
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)
        if not isinstance(rows, list):
            sys.exit(f"{path}: not a JSON array")
        for index, row in enumerate(rows):
            if not isinstance(row, dict):
                sys.exit(f"{path}: row {index} is not an object")
        asset[field] = rows
    for field, default in KEPT:
        asset[field] = old.get(field, default)
    with open(ASSET, "w", encoding="utf-8") as f:
        f.write("{\n")
        parts = []
        for key, value in asset.items():
            if isinstance(value, list):
                rows = ",\n".join("        " + json.dumps(row, ensure_ascii=False) for row in value)
                parts.append(f'    "{key}": [\n{rows}\n    ]' if value else f'    "{key}": []')
            else:
                parts.append(f'    "{key}": {json.dumps(value, ensure_ascii=False)}')
        f.write(",\n".join(parts))
        f.write("\n}\n")
    print(f"wrote {os.path.relpath(ASSET, ROOT)} from {len(FIELDS)} tables")


if __name__ == "__main__":
    main()
