#!/usr/bin/python3
"""The walk's mutation study: puts back, one at a time, a fault the client once had and was mended
of, and runs the same seeded walks against the client built so (pathsdriver) and against the client
as it is, to tell how many of the walks find each fault without being told where it is.

A mutant is made in a scratch copy of this checkout's tracked files (build/mutants/source, the
working tree as it stands), never in the checkout itself: by reverting the commit of its mend (the
client's files of it), or, where later commits changed the same lines, by a small edit that does
what the code did before the mend. The copy builds pathsdriver alone in build/mutants/build, as
./test configures build/test (the compiler cache shares their objects); the walks run a copy of
build/test's pathswalk taken at the start (so that the walk stays the same through the study) with
--driver naming the mutant's driver, and the previous release's game where it is
built (tests/paths-run --build-previous). This release's game is left out: built apart, it plays the
mended client, and its steps would only take time.

A walk finds a mutant when, run to its end (--keep-going), it breaks the model in a way the walks of
the same seed against the unmutated client do not (a fault line of its own): the client as it is
may break a walk for faults still to be mended, and those do not count. The unmutated client walks
each seed twice, and a fault line either of its walks shows is not the mutant's: a walk is not
always the same twice (which statement a kill meets may depend on the order answers arrive in).

    mutants.py --list
    mutants.py [--mutant NAME]... [--seeds N] [--first-seed S | --study-seed K] [--steps M] [--jobs J]

Without --mutant every mutant is studied. --seeds: how many walks (20); --first-seed: the seeds are
S, S+1, ...; else N seeds drawn from --study-seed (printed; a fresh one when not given). --steps:
each walk's steps (12). --jobs: walks at a time (3). It prints a line per mutant: how many of the N
walks found it, the seeds that did and a fault line each first shows; build/mutants/results.json
keeps every walk's fault lines.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
WORK = os.path.join(ROOT, 'build', 'mutants')
SOURCE = os.path.join(WORK, 'source')
BUILD = os.path.join(WORK, 'build')
TEST_BUILD = os.path.join(ROOT, 'build', 'test')
CLIENT_PATHS = ['social', 'platform']


def revert(commit):
    """A mutant that reverts the client's files of a commit."""
    return {'revert': commit}


def edits(*changes):
    """A mutant made of edits: (file, text as it is, text as it was before the mend)."""
    return {'edits': list(changes)}


ACHIEVEMENTS = 'social/services/achievements/ZDAchievementService_offline.cpp'
SCORES = 'social/services/scores/ZDHighScoreService_offline.cpp'
RECORD_SERVER = 'social/services/offline/ZDRecordServer.cpp'

# The client's mends, each as the fault it mended.
MUTANTS = {
    'unlock-answer-at-its-numbers-precision': (
        'an unlock echo is weighed at the precision of its number, not its text, and the same progress at '
        'the float the tables once narrowed to counts as new',
        revert('92d0bcd1')),
    'score-answer-rows-by-their-user': (
        'a score answer is taken row by row for the user each names, and an empty one acknowledges nothing',
        revert('3b16216d')),
    'keychain-start-as-a-sign-in': (
        'a host the previous release was only started at counts as a sign-in there',
        revert('590ebea2')),
    'user-number-alone-as-proof': (
        'a stored user number is taken as the owner\'s account without a login of this build proving it',
        edits(('social/core/facade/ZDServerAccounts.cpp',
               '  return !user || recordedUser(store) == user;\n',
               '  return !user || recordedUser(store) == user || user.has_value();\n'))),
    'account-the-device-cannot-keep': (
        'a login that makes an account is sent when the device has no room for its token',
        edits(('social/core/facade/ZuraDuzav_bootstrap.cpp',
               '!provider.hasRoomForAccessToken();',
               '!provider.hasRoomForAccessToken() && provider.isAuthenticated() && !provider.isAuthenticated();'))),
    'echo-at-the-servers-precision': (
        'an echo at the server\'s precision (33.33 for 33.333333) leaves the row waiting',
        edits((ACHIEVEMENTS, 'bool acknowledges(double fromServer, double sent) {\n',
               'bool acknowledges(double fromServer, double sent) {\n  return fromServer == sent;\n'))),
    'empty-answer-read-as-cut': (
        'an answer with nothing in it (204, 200 empty, the declaration alone) is read as cut short',
        revert('ce6e0b7f')),
    'generic-path-cut-reply': (
        'a service call whose reply broke off succeeds on the generic action path',
        revert('7faa5863')),
    'empty-id-sent': (
        'a request whose path an empty id left a segment in is sent',
        revert('571df738')),
    'unknown-server-as-null': (
        'records made while the server is unknown are kept with a NULL server, which keys nothing',
        edits(('social/core/database/ZDSqlQuery.cpp',
               'void ZDSqlQuery::bind(int position, const std::string& value) {\n  if (mStatement == nullptr) return;\n',
               'void ZDSqlQuery::bind(int position, const std::string& value) {\n  if (mStatement == nullptr) return;\n'
               '  if (value == "unknown") {\n    sqlite3_bind_null(mStatement, position);\n    return;\n  }\n'))),
    'failing-update': (
        'rows claimed for their server clash with the key the server\'s rows hold, and the claim fails at '
        'every start',
        edits((SCORES, ' ON CONFLICT ({server, }leaderboard_id, user_id, score) DO UPDATE SET "\n'
                       '    "server_sync_at = CASE WHEN excluded.server_sync_at IS NULL THEN NULL ELSE high_scores.server_sync_at "\n'
                       '    "END";', '";'),
              (ACHIEVEMENTS, '":gamerscore, :percent_complete, :created_at, :server_sync_at) ON CONFLICT "\n'
                             '    "({server, }achievement_definition_id, user_id) DO UPDATE SET gamerscore = MAX(COALESCE(gamerscore, 0), "\n'
                             '    "COALESCE(excluded.gamerscore, 0)), created_at = CASE WHEN excluded.percent_complete > percent_complete "\n'
                             '    "THEN excluded.created_at ELSE created_at END, server_sync_at = CASE WHEN excluded.percent_complete > "\n'
                             '    "percent_complete THEN excluded.server_sync_at WHEN excluded.percent_complete < percent_complete THEN "\n'
                             '    "server_sync_at ELSE COALESCE(server_sync_at, excluded.server_sync_at) END, percent_complete = "\n'
                             '    "MAX(percent_complete, excluded.percent_complete)";',
               '":gamerscore, :percent_complete, :created_at, :server_sync_at)";'))),
    'claim-keeps-the-worse-score': (
        'a claim leaves the worse score of a board waiting and takes the better one as sent',
        edits((SCORES, '            bestScore(board.leaderboardId, board.userId, server, isDescending(board.leaderboardId))) {',
               '            bestScore(board.leaderboardId, board.userId, server, !isDescending(board.leaderboardId))) {'))),
    'downgrade-rows-under-the-devices-server': (
        'a user\'s rows the previous release wrote under the device\'s "" after a downgrade are never claimed',
        edits((RECORD_SERVER, '"(server IS NULL OR server = \'\') AND NOT "', '"server IS NULL AND NOT "'),
              (RECORD_SERVER, '"(server IS NULL OR server = \'\' OR server = \'"', '"(server IS NULL OR server = \'"'))),
    'user-only-indexes-kept': (
        'the user-only indexes the previous release builds again are kept, letting one server\'s row replace '
        'another\'s',
        edits((ACHIEVEMENTS, '    ZDOfflineService::runStatement(kDropUserIndexUnlocked);\n'
                             '    ZDOfflineService::runStatement(kDropUserIndexSynchDate);\n    ZDOfflineService::runStatement(kIndexUnlocked);',
               '    ZDOfflineService::runStatement(kIndexUnlocked);'))),
    'first-start-on-a-full-disk': (
        'after a start whose table changes were undone (a nearly full disk) the statements name a layout the '
        'tables lack',
        edits(('social/services/offline/ZDOfflineService.cpp',
               '  if (transaction.isLost() || (transaction.isOpen() && !transaction.commit())) prepareStatements();',
               '  if (transaction.isOpen()) transaction.commit();'),
              ('social/services/offline/ZDOfflineService.cpp',
               '  if (transaction.isLost() || (transaction.isOpen() && !transaction.commit())) service->prepareStatements();',
               '  if (transaction.isOpen()) transaction.commit();'))),
    'saving-locally-when-not-kept': (
        'a score neither kept nor sent is said to be "Saving locally"',
        edits(('social/services/scores/ZDHighScoreService.cpp',
               'const char* text = written ? kSavedLocallyText : kNotSavedText;',
               'const char* text = kSavedLocallyText;'))),
    'store-given-to-its-earlier-owner': (
        'a store whose user the previous release changed since is given to the owner\'s account',
        revert('05d04c1b')),
    'store-of-two-servers': (
        'a store whose keychain items name two servers is given to one of them',
        revert('5ae259d3')),
    'host-keyed-token-at-another-port': (
        'a token the previous release kept under the host alone is taken to another port of the host',
        edits(('social/foundation/oauth/OAuthAPI_Keychain.cpp',
               '    if (!server.namesPort() && std::find(hostsOfOtherServers.begin(), hostsOfOtherServers.end(),\n'
               '                                         server.origin()->host()) != hostsOfOtherServers.end())\n'
               '      continue;\n', ''))),
}


def run(command, **options):
    return subprocess.run(command, check=True, **options)


def tracked_files():
    listed = subprocess.run(['git', '-C', ROOT, 'ls-files', '-z'], check=True, capture_output=True).stdout
    return [name for name in listed.decode().split('\0') if name and os.path.lexists(os.path.join(ROOT, name))]


def copy_source(files):
    """The scratch copy: the working tree's tracked files as they stand."""
    shutil.rmtree(SOURCE, ignore_errors=True)
    os.makedirs(SOURCE)
    for name in files:
        target = os.path.join(SOURCE, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, name), target, follow_symlinks=False)


def restore(names):
    """Puts the mutated files back as they are, dated now, so that the build sees them change."""
    for name in names:
        shutil.copyfile(os.path.join(ROOT, name), os.path.join(SOURCE, name))


def apply(mutant):
    """Makes the mutant in the scratch copy; the files it changed."""
    if 'revert' in mutant:
        diff = subprocess.run(['git', '-C', ROOT, 'diff', mutant['revert'] + '^', mutant['revert'], '--', *CLIENT_PATHS],
                              check=True, capture_output=True).stdout
        changed = re.findall(rb'^\+\+\+ b/(.*)$', diff, re.M)
        run(['git', 'apply', '-R', '--whitespace=nowarn'], input=diff, cwd=SOURCE)
        return [name.decode() for name in changed]
    changed = []
    for name, now, before in mutant['edits']:
        path = os.path.join(SOURCE, name)
        with open(path, encoding='utf-8') as file:
            text = file.read()
        if text.count(now) != 1:
            raise RuntimeError('%s: the mended text is not there once: %r' % (name, now[:60]))
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text.replace(now, before))
        changed.append(name)
    return changed


def build_driver(jobs):
    environment = dict(os.environ, CCACHE_BASEDIR=SOURCE, CCACHE_NOHASHDIR='true',
                       CMAKE_C_COMPILER_LAUNCHER='ccache', CMAKE_CXX_COMPILER_LAUNCHER='ccache')
    if not os.path.exists(os.path.join(BUILD, 'build.ninja')):
        run(['cmake', '-S', SOURCE, '-B', BUILD, '-G', 'Ninja', '-DCMAKE_C_COMPILER=clang', '-DCMAKE_CXX_COMPILER=clang++',
             '-DCMAKE_BUILD_TYPE=Debug', '-DSANITIZE=address,undefined', '-DWARNINGS_AS_ERRORS=ON', '-DBUILD_BENCH=OFF',
             '-DLINK_WITH_LLD=ON', '-DCMAKE_C_FLAGS_DEBUG=-g1', '-DCMAKE_CXX_FLAGS_DEBUG=-g1'],
            env=environment, stdout=subprocess.DEVNULL)
    run(['cmake', '--build', BUILD, '-j', str(jobs), '--target', 'pathsdriver'], env=environment,
        stdout=subprocess.DEVNULL)
    return os.path.join(BUILD, 'pathsdriver')


def fault_lines(output):
    """The walk's fault lines, without what differs from run to run (ports, folders)."""
    faults = []
    for line in output.splitlines():
        if 'FAULT:' not in line:
            continue
        line = re.sub(r'https://[^ "/]*', 'https://SERVER', line.strip())
        faults.append(re.sub(r'/tmp/[^ "]*', 'FOLDER', line))
    return faults


def walk(driver, seed, steps, games):
    """The fault lines of one walk with the driver, run to its end."""
    folder = tempfile.mkdtemp(prefix='pathswalk-study-')
    data = tempfile.mkdtemp(prefix='pathswalk-data-')
    environment = dict(os.environ, XDG_DATA_HOME=data, LP_NUM_THREADS='0', ALSOFT_DRIVERS='null',
                       ASAN_OPTIONS='detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0',
                       UBSAN_OPTIONS='print_stacktrace=1:halt_on_error=1')
    command = [os.path.join(WORK, 'pathswalk'), '--seed', str(seed), '--steps', str(steps), '--work', folder,
               '--keep-going', 'yes', '--driver', driver, *games]
    try:
        output = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=3600).stdout
    except subprocess.TimeoutExpired:
        output = 'FAULT: the walk did not end within an hour'
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)
    return fault_lines(output)


def walks(driver, seeds, steps, games, jobs):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return dict(zip(seeds, pool.map(lambda seed: walk(driver, seed, steps, games), seeds)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--list', action='store_true')
    parser.add_argument('--mutant', action='append', choices=sorted(MUTANTS))
    parser.add_argument('--seeds', type=int, default=20)
    parser.add_argument('--first-seed', type=int)
    parser.add_argument('--study-seed', type=int)
    parser.add_argument('--steps', type=int, default=12)
    parser.add_argument('--jobs', type=int, default=3)
    arguments = parser.parse_args()
    if arguments.list:
        for name, (fault, _) in MUTANTS.items():
            print('%-42s %s' % (name, fault))
        return 0
    if arguments.first_seed is not None:
        seeds = list(range(arguments.first_seed, arguments.first_seed + arguments.seeds))
    else:
        study_seed = arguments.study_seed if arguments.study_seed is not None else random.randrange(1 << 30)
        print('study seed %d' % study_seed)
        seeds = random.Random(study_seed).sample(range(1, 1 << 30), arguments.seeds)
    previous = os.path.join(ROOT, 'build', 'previous-release', 'game', 'bramblehoofball')
    games = ['--previous-game', previous] if os.access(previous, os.X_OK) else []
    os.makedirs(WORK, exist_ok=True)
    for program in ('pathswalk', 'pathsdriver'):
        shutil.copy2(os.path.join(TEST_BUILD, program), os.path.join(WORK, program))
    results = {'seeds': seeds, 'steps': arguments.steps, 'games': games, 'baseline': {}, 'mutants': {}}
    unmutated = os.path.join(WORK, 'pathsdriver')
    first = walks(unmutated, seeds, arguments.steps, games, arguments.jobs)
    second = walks(unmutated, seeds, arguments.steps, games, arguments.jobs)
    results['baseline'] = {seed: sorted(set(first[seed]) | set(second[seed])) for seed in seeds}
    failing = sorted(seed for seed, faults in results['baseline'].items() if faults)
    unsteady = sorted(seed for seed in seeds if set(first[seed]) != set(second[seed]))
    print('the client as it is: %d of %d walks break the model (seeds %s); %d walked otherwise the second time '
          '(seeds %s)' % (len(failing), len(seeds), failing, len(unsteady), unsteady), flush=True)
    copy_source(tracked_files())
    changed = []
    for name in arguments.mutant or list(MUTANTS):
        restore(changed)
        changed = apply(MUTANTS[name][1])
        driver = build_driver(arguments.jobs)
        found = {}
        for seed, faults in walks(driver, seeds, arguments.steps, games, arguments.jobs).items():
            own = [fault for fault in faults if fault not in results['baseline'][seed]]
            if own:
                found[seed] = own
        results['mutants'][name] = found
        first = next(iter(found.values()), [''])[0]
        print('%-42s %2d of %d  seeds %s  %s' % (name, len(found), len(seeds), sorted(found), first), flush=True)
    restore(changed)
    with open(os.path.join(WORK, 'results.json'), 'w', encoding='utf-8') as file:
        json.dump(results, file, indent=1)
    return 0


if __name__ == '__main__':
    sys.exit(main())
