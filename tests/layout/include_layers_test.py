"""Every include of the project's own headers names its path from the repository root, and reaches
only the layers its folder may use: platform below the engine and the client, the framework above
the engine, the game above both (the client only through game/bridge).

Usage: include_layers_test.py <source tree>
"""
import os
import re
import subprocess
import sys
import unittest

SOURCE = sys.argv[1]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# Headers the build writes from text files (embed_text), found in its generated folder.
GENERATED = {"GameUsage.h", "DemoUsage.h"}

# Layer: (its folders, the layers it may include besides itself). Longest folder wins.
PLATFORM_BASE = {"plat", "ns"}
GAME_BASE = {"engine", "enginegfx", "framework", "plat", "ns", "platui", "platgk", "platgfx", "plataudio",
             "saxparser"}
LAYERS = {
    "plat": (["platform/plat"], set()),
    "ns": (["platform/ns"], {"plat"}),
    "platui": (["platform/ui"], PLATFORM_BASE),
    "platgk": (["platform/gk"], PLATFORM_BASE | {"platui"}),
    "platgfx": (["platform/gfx"], PLATFORM_BASE),
    "plataudio": (["platform/audio"], PLATFORM_BASE),
    "saxparser": (["social/foundation/saxparser"], set()),
    "engine": (["engine"], {"plat", "saxparser"}),
    "enginegfx": (["engine/VyrGfx", "engine/GLVyrGfx"], {"engine", "plat", "saxparser"}),
    "framework": (["framework"], {"engine", "enginegfx", "plat", "ns", "platui", "platgk", "platgfx",
                                  "plataudio", "saxparser"}),
    "foundation": (["social/foundation"], PLATFORM_BASE | {"platui", "saxparser"}),
    "client": (["social/core", "social/services"], PLATFORM_BASE | {"platui", "platgk", "saxparser",
                                                                    "foundation"}),
    "dashboard": (["social/dashboard"], PLATFORM_BASE | {"platui", "platgk", "saxparser", "foundation",
                                                         "client"}),
    "pages": (["social/pages"], PLATFORM_BASE | {"platui", "platgk", "saxparser", "foundation", "client",
                                                 "dashboard"}),
    "game": (["game"], GAME_BASE | {"gamebridge"}),
    # The game reaches the client only through its bridge.
    "gamebridge": (["game/bridge"], GAME_BASE | {"game", "foundation"}),
    "bridgeclient": (["game/bridge/zdclient"], GAME_BASE | {"game", "gamebridge", "foundation", "client"}),
}
FOLDERS = sorted(((folder, name) for name, (folders, _) in LAYERS.items() for folder in folders),
                 key=lambda entry: -len(entry[0]))


def layer_of(path):
    for folder, name in FOLDERS:
        if path.startswith(folder + "/"):
            return name
    return None


def sources():
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, text=True, check=True).stdout.split()
    return [path for path in listed if path.endswith((".h", ".cpp", ".c"))
            and os.path.exists(os.path.join(SOURCE, path))]


def includes(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as text:
        return INCLUDE.findall(text.read())


def problems(files, read_includes, exists):
    found = []
    for path in files:
        own = layer_of(path)
        for header in read_includes(path):
            if header in GENERATED:
                continue
            if not exists(header):
                found.append("%s: \"%s\" is not a path from the repository root" % (path, header))
                continue
            reached = layer_of(header)
            if own and reached and reached != own and reached not in LAYERS[own][1]:
                found.append("%s: %s may not include %s (\"%s\")" % (path, own, reached, header))
    return found


class IncludeLayers(unittest.TestCase):
    def test_every_include_names_its_path_from_the_root_and_stays_in_its_layers(self):
        found = problems(sources(), includes, lambda header: os.path.isfile(os.path.join(SOURCE, header)))
        self.assertEqual(found, [], "\n".join(found))

    def test_a_reach_upward_or_a_folder_relative_include_is_caught(self):
        cases = {
            "platform/ui/views/View.h": ['#include "social/pages/common/ZDUserCell.h"'],
            "engine/VyrCore/strings/VyrString.h": ['#include "framework/IPhoneApp/net/NetMatch.h"'],
            "social/services/common/ZDUser.h": ['#include "ZDUserDelegate.h"'],
            "game/gameplay/kick/KickTracker.h": ['#include "social/foundation/common/ZDCoreHooks.h"'],
            "game/bridge/VyrZuraDuzav.h": ['#include "social/core/facade/ZuraDuzav.h"'],
        }
        found = problems(list(cases), lambda path: [line.split('"')[1] for line in cases[path]],
                         lambda header: "/" in header)
        self.assertEqual(len(found), len(cases), "\n".join(found))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
