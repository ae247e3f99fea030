"""The headless walk of WALK.md beside this file, played as a reader plays it: its commands run as
written but for the stand-in's ports (free ones of its own), /tmp/walk (a temporary folder) and
./run (the game build named below). Then what the page says each frame shows is checked against the
client's log (the pages shown, the game time at which the dashboard comes up and goes), the game's
event log (the screens built, the goal) and what the stand-in recorded.

It plays on a busy machine: the stand-in runs on one core that a dozen stress-ng workers share for
the whole game, so that every answer of the server comes late while the game draws at its own pace
(as a loaded machine left the walk's first taps before the login's pages). The script waits for what
it taps, so the frames the page names show the same.

Usage: walk_test.py <source tree> <game executable>
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.request

SOURCE = os.path.realpath(sys.argv[1]) if len(sys.argv) > 1 else None
GAME = sys.argv[2] if len(sys.argv) > 2 else None
WALK = "tests/standin/WALK.md"
TOUCHES = "tests/standin/walk.touches"
PORTS = {"8443": "port", "8480": "control_port", "61613": "stomp_port"}
FRAMES_PER_SECOND = 60
# Workers on the stand-in's core, as tests/README.md loads a suite's core, and the stand-in's
# niceness beside them: it gets a few thousandths of the core.
STRESS_WORKERS = 12
STANDIN_NICENESS = 19
# Far above the walk's own time: the game's sanitized build on a loaded machine draws its 2,500
# frames in about two minutes.
RUN_BOUND = 1200


def commands(text):
    """The walk's commands: each indented block of the page, its continued lines joined."""
    blocks = re.findall(r"(?:^ {4}.*\S.*\n)+", text, re.M)
    return [[line[4:] for line in re.sub(r"\\\n +", "", block).splitlines()] for block in blocks]


def block_with(blocks, word):
    found = [block for block in blocks if any(word in line for line in block)]
    assert len(found) == 1, "one block of the walk holds %r: %r" % (word, found)
    return found[0]


def dashboard_showings(log):
    """Each time the dashboard came up: (first frame, frame it went or None, the pages it showed)."""
    showings = []
    for line in log.splitlines():
        stamp = re.match(r"\[(\d+\.\d+)\] dashboard(WillAppear|DidDisappear) ", line)
        if stamp:
            frame = round(float(stamp.group(1)) * FRAMES_PER_SECOND)
            if stamp.group(2) == "WillAppear":
                showings.append([frame, None, []])
            elif showings:
                showings[-1][1] = frame
        page = re.match(r"ZuraDuzav: Showing page (\w+)$", line)
        if page and showings:
            showings[-1][2].append(page.group(1))
    return [tuple(showing) for showing in showings]


def showing_at(showings, frame):
    """The dashboard's showing that covers the frame; None where it does not show."""
    return next((showing for showing in showings
                 if showing[0] <= frame and (showing[1] is None or frame < showing[1])), None)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            return text.read()
    except FileNotFoundError:
        return ""


def touch_frames(script):
    """The frames of the script's touches (its waits left out)."""
    events = [line.split() for line in script.splitlines() if line.strip() and not line.startswith("#")]
    return [int(event[0]) for event in events if event[1] != "wait"]


class Walk(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.addClassCleanup(shutil.rmtree, cls.folder)
        with open(os.path.join(SOURCE, WALK), encoding="utf-8") as page:
            cls.page = page.read()
        blocks = commands(cls.page)
        make_certificates, standin = block_with(blocks, "run_standin.py")
        subprocess.run(cls.written(make_certificates), shell=True, cwd=SOURCE, check=True, capture_output=True)
        busy_core = max(os.sched_getaffinity(0))
        with open(os.path.join(cls.folder, "standin.log"), "w", encoding="utf-8") as standin_log:
            cls.standin = subprocess.Popen("taskset -c %d nice -n %d " % (busy_core, STANDIN_NICENESS)
                                           + re.sub(r"port \d+", "port 0", cls.written(standin))
                                           + " --stop-on-stdin-eof", shell=True, cwd=SOURCE, stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=standin_log, text=True)
        cls.addClassCleanup(cls.stop_standin)
        ready = cls.standin.stdout.readline()
        assert ready, "the stand-in did not start: " + read(os.path.join(cls.folder, "standin.log"))
        cls.ports = json.loads(ready)
        set_up = cls.written(" && ".join(block_with(blocks, "curl")), cls.ports)
        cls.answers = subprocess.run(set_up, shell=True, cwd=SOURCE, capture_output=True, text=True,
                                     executable="/bin/bash").stdout
        headless = cls.written("\n".join(block_with(blocks, "--headless")), cls.ports)
        cls.stress = subprocess.Popen(["taskset", "-c", str(busy_core), "stress-ng", "--cpu", str(STRESS_WORKERS),
                                       "--timeout", "%ds" % RUN_BOUND, "--quiet"], stdin=subprocess.DEVNULL)
        cls.addClassCleanup(cls.stop_stress)
        cls.game = subprocess.run(headless.replace("./run ", shlex.quote(GAME) + " "), shell=True, cwd=SOURCE,
                                  capture_output=True, text=True, executable="/bin/bash", timeout=RUN_BOUND)
        cls.stop_stress()
        cls.documents = os.path.join(cls.folder, "docs")
        cls.log = read(os.path.join(cls.documents, "log.txt"))
        cls.events = [line.split() for line in read(os.path.join(cls.folder, "events.txt")).splitlines()]
        cls.showings = dashboard_showings(cls.log)
        cls.touches = touch_frames(read(os.path.join(SOURCE, TOUCHES)))

    @classmethod
    def stop_stress(cls):
        """Its workers end with it."""
        if cls.stress.poll() is None:
            cls.stress.terminate()
        cls.stress.wait(timeout=60)

    @classmethod
    def stop_standin(cls):
        """Its standard input closed, the stand-in ends; the shell before it ends with it."""
        cls.standin.stdin.close()
        cls.standin.wait(timeout=60)
        cls.standin.stdout.close()

    @classmethod
    def written(cls, command, ports=None):
        """The command as the walk writes it, in this run's folder and on the stand-in's ports."""
        command = command.replace("/tmp/walk", cls.folder)
        for port, name in PORTS.items() if ports else ():
            command = re.sub(r"\b%s\b" % port, str(ports[name]), command)
        return command

    def frames_of(self, *event):
        """The frames at which the game's event log has the event."""
        return [int(line[0]) for line in self.events if tuple(line[1:1 + len(event)]) == event]

    def control(self, path):
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.ports["control_port"], path), timeout=60) as reply:
            return json.load(reply)

    def test_the_walk_runs_as_written(self):
        self.assertEqual(self.answers, '{"ok": true}' * 3)
        self.assertEqual(self.game.returncode, 0, self.game.stdout + self.game.stderr)
        self.assertNotIn("was not met", self.log, "every wait of the script was met")
        self.assertRegex(self.log, r"touch script: frame \d+ stood", "the stand-in's late answers made it stand")

    def test_the_frames_it_names_show_what_it_says(self):
        named = sorted(int(frame) for frame in re.findall(r"`frame_(\d{5})\.png`", self.page))
        self.assertEqual(named, [180, 1410, 1800, 2490], "the frames this test knows")
        for frame in named:
            self.assertTrue(os.path.isfile(os.path.join(self.documents, "frames", "frame_%05d.png" % frame)), frame)
        approval = showing_at(self.showings, 180)
        self.assertIsNotNone(approval, self.showings)
        self.assertEqual(approval[2][0], "ZDUserRivezApprovalController")
        self.assertGreater(self.touches[0], 180, "no touch moves the approval page on before the frame")

        goal = self.frames_of("goal")
        self.assertEqual(len(goal), 1, self.events)
        share = showing_at(self.showings, 1410)
        self.assertIsNotNone(share, "the share page over the game: %r" % (self.showings,))
        self.assertEqual(share[2], [], "it shows no page of the dashboard's own")
        self.assertLess(goal[0], share[0], "it comes with the goal's achievement")

        self.assertIsNone(showing_at(self.showings, 1800), self.showings)
        menus = self.frames_of("screen", "1")
        self.assertTrue(menus and max(menus) < 1800, self.events)
        self.assertIn("ZuraDuzav: Notice: New high score!", self.log.splitlines())

        leaderboard = showing_at(self.showings, 2490)
        self.assertIsNotNone(leaderboard, self.showings)
        self.assertEqual(leaderboard[2][-1], "ZDHighScoreController")

    def test_the_pages_and_the_server_follow_the_walk(self):
        pages = re.findall(r"^ZuraDuzav: Showing page (\w+)$", self.log, re.M)
        self.assertEqual(pages, ["ZDUserRivezApprovalController", "ZDDoBootstrapController",
                                 "ZDExistingAccountController", "ZDLinkSocialNetworksController",
                                 "ZDGameCenterIntegrationController", "ZDGameProfileController",
                                 "ZDLeaderboardController", "ZDHighScoreController"])
        accounts = self.control("/accounts")["accounts"]
        self.assertEqual([account["user_id"] for account in accounts], ["1001"])
        batches = self.control("/high_scores/batches")["batches"]
        score = str(len(self.frames_of("goal")))
        self.assertEqual([[(entry["leaderboard_id"], entry["score"]) for entry in batch] for batch in batches],
                         [[("340083", score)]])
        requests = self.control("/requests")["requests"]
        self.assertEqual([request["path"] for request in requests if request["signature"]["outcome"] != "ok"], [])
        self.assertIn(("POST", "/users/@me/unlocked_achievements.xml"),
                      [(request["method"], request["path"]) for request in requests])
        self.assertTrue(any(request["path"] == "/client_applications/@me/high_scores.xml" and
                            "leaderboard_id=340083" in (request["query"] or "") for request in requests),
                        "the Classic leaderboard's page asked for its scores")



if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
