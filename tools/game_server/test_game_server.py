"""Tests of the local game server, through HTTP on 127.0.0.1."""

import base64
import hashlib
import http.client
import io
import json
import logging
import os
import sqlite3
import struct
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_server  # noqa: E402
import protocol  # noqa: E402


def password_hash(password):
    """The client's form: base64 of SHA-256 over the MD5 of the UTF-8 password."""
    return base64.b64encode(hashlib.sha256(hashlib.md5(password.encode()).digest()).digest()).decode()


CLIENT_HASH = "0123456789abcdef0123456789abcdef"


class Client:
    """A session as the game keeps one: the log-in until the server gives a session id."""

    def __init__(self, server, nick, password="secret1"):
        self.port = server.server_address[1]
        self.login = ("1", "de", nick, password_hash(password), "", CLIENT_HASH)
        self.session = {}

    def post(self, body, path=game_server.DEFAULT_PATH):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("POST", path, body, {"Content-Type": "text/plain"})
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, data

    def send(self, commands, login=True):
        """commands: [(name, [(kind, name, value)])] -> (error, failed, {name: [columns]})."""
        lines = [protocol.REQUEST_MAGIC + "\n"]
        for name, value in sorted(self.session.items()):
            lines.append(protocol.line("session", name, value))
        if login and "sessionid" not in self.session:
            lines.append(protocol.line("login", *self.login))
        for name, parameters in commands:
            lines.append(protocol.line("command", name))
            for kind, parameter, value in parameters:
                lines.append(protocol.line(kind, parameter, str(value) if isinstance(value, int) else value))
        status, data = self.post("".join(lines).encode())
        assert status == 200, (status, data)
        return self.read(data)

    def read(self, data):
        lines = data.decode("ascii").split("\n")
        assert lines[0] == protocol.ANSWER_MAGIC and lines[-1] == ""
        error, failed, columns, current = None, None, {}, None
        for text in lines[1:-1]:
            fields = [protocol.unescape(f).decode() for f in text.split(" ")]
            if fields[0] == "error":
                error = int(fields[1])
            elif fields[0] == "failed":
                failed = (int(fields[1]), int(fields[2]), fields[3])
            elif fields[0] == "session":
                if fields[2]:
                    self.session[fields[1]] = fields[2]
                else:
                    self.session.pop(fields[1], None)
            elif fields[0] == "command":
                current = columns.setdefault(fields[1], [])
            elif fields[0] == "column":
                current.append(fields[1])
        return error, failed, columns


def register_email(nick):
    return "rider%s@example.org" % hashlib.md5(nick.encode("utf-8")).hexdigest()[:8]


def register(client, nick, password="secret1", **changes):
    fields = {"nick": nick, "email": register_email(nick),
              "firstname": "Ann", "lastname": "Rider",
              "birthyear": "1990", "fk_country": 3, "zipcode": "12345", "male": 0, "infomode": 1,
              "pass": password_hash(password), "clientedition": 1}
    fields.update(changes)
    parameters = [("int" if isinstance(v, int) else "wide", k, v) for k, v in fields.items()]
    return client.send([("register_bx", parameters)], login=False)


QUALIFYING = [("int", "weather", 1), ("int", "track", 3)]


class ServerTest(unittest.TestCase):
    """Each test gets its own server with an empty store in a scratch file."""

    extra_arguments = []

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.database = os.path.join(self.directory.name, "game.db")
        self.log = io.StringIO()
        self.handler = logging.StreamHandler(self.log)
        logging.getLogger("game_server").addHandler(self.handler)
        logging.getLogger("game_server").setLevel(logging.DEBUG)
        args = game_server.parse_arguments(["--port", "0", "--db", self.database, "--control", "--tournament", "7:2",
                                            "--checker", "Checker"] + self.extra_arguments)
        self.server = game_server.make_server(args)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.server.store.db.close()
        logging.getLogger("game_server").removeHandler(self.handler)
        self.directory.cleanup()

    def faults(self, **values):
        client = Client(self.server, "x")
        status, _ = client.post(json.dumps(values).encode(), "/control")
        self.assertEqual(status, 200)

    def rider(self, nick="Ann", password="secret1"):
        client = Client(self.server, nick, password)
        self.assertEqual(register(client, nick, password)[0], 0)
        return client

    def ride(self, client, ride_time, data="RIDE", race=QUALIFYING):
        error, failed, columns = client.send([("newgame", race)])
        self.assertEqual(error, 0, failed)
        credit = int(columns["newgame"][0])
        return client.send([("sendgame", [("int", "credit", credit), ("text", "data", data),
                                          ("int", "time", ride_time)])])


class AccountTest(ServerTest):
    def test_registered_rider_logs_in_and_gets_a_session(self):
        client = self.rider()
        error, _, columns = client.send([("startqualifyingmode", [])])
        self.assertEqual(error, 0)
        self.assertEqual(columns["startqualifyingmode"][0], "Welcome, Ann!")
        self.assertIn("sessionid", client.session)
        # The next request goes with the session only.
        self.assertEqual(client.send([("startqualifyingmode", [])], login=False)[0], 0)

    def test_wrong_password_and_unknown_nickname_are_refused(self):
        self.rider()
        cases = [("Ann", "wrong12", 5), ("Nobody", "secret1", 4)]
        for nick, password, code in cases:
            with self.subTest(nick=nick):
                error, failed, _ = Client(self.server, nick, password).send([("startqualifyingmode", [])])
                self.assertEqual((error, failed[0], failed[1]), (2, -1, code))

    def test_only_a_salted_slow_hash_of_the_password_hash_is_kept_and_logged_never(self):
        self.rider("Ann")
        self.rider("Bob")
        rows = sqlite3.connect(self.database).execute("SELECT nick, salt, password_key FROM users ORDER BY nick").fetchall()
        sent = password_hash("secret1")
        self.assertNotEqual(rows[0][1], rows[1][1])            # a salt per account
        self.assertNotEqual(rows[0][2], rows[1][2])            # so the same password gives other keys
        for _nick, salt, key in rows:
            self.assertEqual(key, hashlib.scrypt(sent.encode(), salt=salt, n=1 << 14, r=8, p=1, dklen=32))
        Client(self.server, "Ann").send([("startqualifyingmode", [])])
        Client(self.server, "Ann", "wrong12").send([("startqualifyingmode", [])])
        dump = "\n".join(sqlite3.connect(self.database).iterdump())
        self.assertNotIn(sent, dump)
        self.assertNotIn(sent, self.log.getvalue())
        self.assertIn("logged in", self.log.getvalue())

    def test_registration_names_the_field_it_refuses(self):
        self.rider("Ann")
        cases = [({"nick": "Ann"}, 17), ({"nick": "A,b,c"}, 17), ({"pass": "short"}, 18), ({"email": "no-at"}, 19),
                 ({"firstname": ""}, 20), ({"lastname": ""}, 21), ({"birthyear": "12"}, 22),
                 ({"fk_country": 300}, 23), ({"zipcode": ""}, 27),
                 ({"email": register_email("Ann").upper()}, 19)]
        client = Client(self.server, "x")
        for changes, code in cases:
            with self.subTest(changes=changes):
                fields = dict({"nick": "Newrider"}, **changes)
                error, failed, _ = register(client, **fields)
                self.assertEqual((error, failed[1]), (2, code))

    def test_quotes_in_values_are_data_not_sql(self):
        nick = "O'Brien' OR 1 --"
        self.assertEqual(register(Client(self.server, nick), nick, firstname="'); DELETE FROM users; --")[0], 0)
        self.assertEqual(Client(self.server, nick).send([("startqualifyingmode", [])])[0], 0)
        self.assertEqual(self.server.store.counts()["users"], 1)

    def test_commands_need_a_log_in_and_unknown_sessions_ask_for_a_retry(self):
        client = Client(self.server, "x")
        error, failed, _ = client.send([("newgame", QUALIFYING)], login=False)
        self.assertEqual((error, failed[1]), (2, 1))
        client.session["sessionid"] = "forgotten"
        error, _, _ = client.send([("newgame", QUALIFYING)], login=False)
        self.assertEqual(error, 1)
        self.assertNotIn("sessionid", client.session)


class RaceTest(ServerTest):
    def test_a_ride_needs_its_own_unused_credit(self):
        ann, bob = self.rider("Ann"), self.rider("Bob")
        _, _, columns = ann.send([("newgame", QUALIFYING)])
        credit, validity, _ = (int(c) for c in columns["newgame"])
        self.assertEqual(validity, 900000)
        send = [("sendgame", [("int", "credit", credit), ("text", "data", "R"), ("int", "time", 61000)])]
        error, failed, _ = bob.send(send)
        self.assertEqual((error, failed[1]), (2, 13))
        error, _, columns = ann.send(send)
        self.assertEqual(error, 0)
        self.assertEqual(columns["sendgame"][:2], ["2", "1"])
        self.assertEqual((ann.send(send)[0], ann.send(send)[1][1]), (2, 13))
        self.assertEqual(self.server.store.counts()["rides"], 1)

    def test_ranking_sorts_best_rides_and_ghosts_pick_by_mode(self):
        riders = {"Ann": 62500, "Bob": 61000, "Cid": 70000}
        for nick, ride_time in riders.items():
            client = self.rider(nick)
            self.ride(client, ride_time + 5000, data="slow-" + nick)
            self.ride(client, ride_time, data="best-" + nick)
        ann = Client(self.server, "Ann")
        _, _, columns = ann.send([("getranking", QUALIFYING + [("int", "maxquantity", 9)])])
        self.assertEqual(columns["getranking"], ["1,Bob,61000,2,Ann,62500,3,Cid,70000"])
        cases = [(1, None, "best-Bob"), (2, None, "best-Ann"), (3, "3", "best-Cid"), (4, "Cid", "best-Cid"),
                 (5, "62000", "best-Ann"), (3, "9", None)]
        for mode, parameter, ride in cases:
            with self.subTest(mode=mode, parameter=parameter):
                parameters = [("int", "mode", mode)] + ([("wide", "parameter", parameter)] if parameter else [])
                error, _, columns = ann.send([("getghost", parameters + QUALIFYING)])
                self.assertEqual(error, 0)
                self.assertEqual(columns["getghost"][1:], [ride] if ride else [])

    def test_tournaments_keep_their_own_ranking(self):
        ann = self.rider()
        self.ride(ann, 50000, race=[("int", "tournamentid", 7)])
        _, _, columns = ann.send([("starttournamentmode", [])])
        self.assertEqual(len(columns["starttournamentmode"]), 9)
        self.assertEqual(columns["starttournamentmode"][6:9], ["2", "0", "7"])
        _, _, columns = ann.send([("getranking", [("int", "tournamentid", 7)]), ("getranking", QUALIFYING)])
        self.assertEqual(columns["getranking"], ["1,Ann,50000", ""])
        error, failed, _ = ann.send([("newgame", [("int", "tournamentid", 8)])])
        self.assertEqual((error, failed[1]), (2, 14))

    def test_checkers_alone_see_unchecked_rides_and_judge_them(self):
        ann, checker = self.rider("Ann"), self.rider("Checker")
        self.ride(ann, 61000, data="ride-text")
        query = [("getuncheckedgames", [("int", "maxlevel", 1), ("int", "maxrankingpos", 10000),
                                        ("int", "maxquantity", 1)] + [("int", "track", 3), ("int", "weather", 1)])]
        error, failed, _ = ann.send(query)
        self.assertEqual((error, failed[1]), (2, 1))
        _, _, columns = checker.send(query)
        credit = self.server.store.execute("SELECT credit FROM rides").fetchone()[0]
        self.assertEqual(columns["getuncheckedgames"], ["Ann,61000,%d,ride-text" % credit, "1"])
        verdict = [("setcheckedgame", [("int", "track", 3), ("wide", "nick", "Ann"), ("int", "level", -1),
                                       ("wide", "comment", "finaltime not equal\n|forged")])]
        self.assertEqual(checker.send(verdict)[0], 0)
        self.assertEqual(checker.send([("getranking", QUALIFYING)])[2]["getranking"], [""])
        self.assertNotIn("\n|forged", self.log.getvalue())

    def test_each_unchecked_ride_goes_to_one_checking_session_at_a_time(self):
        self.rider("Checker")
        first, second = Client(self.server, "Checker"), Client(self.server, "Checker")
        for nick, ride_time in (("Ann", 61000), ("Bob", 62000), ("Cid", 63000)):
            self.ride(self.rider(nick), ride_time, data="ride-of-" + nick)
        query = [("getuncheckedgames", [("int", "maxlevel", 1), ("int", "maxrankingpos", 10000),
                                        ("int", "maxquantity", 1), ("int", "track", 3), ("int", "weather", 1)])]

        def handed(checker):
            columns = checker.send(query)[2]["getuncheckedgames"]
            return [column.split(",")[0] for column in columns[:-1]]

        def judge(checker, nick):
            verdict = [("setcheckedgame", [("int", "track", 3), ("wide", "nick", nick), ("int", "level", 2),
                                           ("wide", "comment", "finaltime ok")])]
            self.assertEqual(checker.send(verdict)[0], 0)

        self.assertEqual(handed(first), ["Ann"])
        self.assertEqual(handed(second), ["Bob"])
        # A checker that asks again (its report failed) gets its own ride back.
        self.assertEqual(handed(first), ["Ann"])
        judge(first, "Ann")
        self.assertEqual(handed(first), ["Cid"])
        self.assertEqual(handed(second), ["Bob"])
        judge(second, "Bob")
        self.assertEqual(handed(second), [])
        # A lease that has run out (its checker went away) frees the ride.
        self.server.settings.lease_seconds = 0.0
        self.assertEqual(handed(first), ["Cid"])
        self.assertEqual(handed(second), ["Cid"])

    def test_statistics_are_stored_and_never_fail_a_request(self):
        ann = self.rider()
        blob = base64.b64encode(struct.pack(">HiHBBBff", 3, 65537, 12, 4, 1, 0, 2.5, 1.0) * 2).decode()
        stats = [("stats_player", [("int", "weather", 1), ("int", "track", 3), ("int", "overalltime_ms", 90000),
                                   ("int", "cnt_m", 800), ("int", "cnt_race_starts", 2),
                                   ("int", "cnt_race_finished", 1), ("int", "cnt_rounds", 2)]),
                 ("stats_player", [("int", "track", 3)]),
                 ("stats_ads", [("text", "data", blob)]),
                 ("stats_ads", [("text", "data", "not base64!")])]
        self.assertEqual(ann.send([("startqualifyingmode", [])] + stats)[0], 0)
        counts = self.server.store.counts()
        self.assertEqual((counts["player_stats"], counts["ad_stats"]), (1, 2))

    def test_a_failed_command_changes_nothing(self):
        ann = self.rider()
        error, failed, _ = ann.send([("newgame", QUALIFYING), ("nosuchcommand", [])])
        self.assertEqual((error, failed), (2, (1, 15, "unknown command nosuchcommand")))
        self.assertEqual(self.server.store.counts()["credits"], 0)


class CountedCreditTest(ServerTest):
    extra_arguments = ["--first-credit", "41"]

    def test_credits_count_up_from_the_first_and_each_is_still_checked(self):
        ann, bob = self.rider("Ann"), self.rider("Bob")
        credits = [int(columns["newgame"][0]) for columns in
                   (rider.send([("newgame", QUALIFYING)])[2] for rider in (ann, bob, ann))]
        self.assertEqual(credits, [41, 42, 43])
        send = [("sendgame", [("int", "credit", 42), ("text", "data", "R"), ("int", "time", 61000)])]
        self.assertEqual(ann.send(send)[1][1], 13)
        self.assertEqual(bob.send(send)[0], 0)


class BoundsTest(ServerTest):
    def test_bodies_that_break_the_rules_are_refused(self):
        client = Client(self.server, "x")
        cases = [b"no request\n", b"BX-REQUEST 1\ncommand a b c\n", b"BX-REQUEST 1\ncommand %zz\n",
                 b"BX-REQUEST 1\ncommand x", b"BX-REQUEST 1\nint a 1\n",
                 b"BX-REQUEST 1\n" + b"command x\n" * 65,
                 b"BX-REQUEST 1\ncommand x\ntext name " + b"a" * 5000 + b"\n"]
        for body in cases:
            with self.subTest(body=body[:40]):
                self.assertEqual(client.post(body)[0], 400)
        # A body announced past the limit is refused on its header alone.
        connection = http.client.HTTPConnection("127.0.0.1", client.port, timeout=10)
        connection.putrequest("POST", game_server.DEFAULT_PATH)
        connection.putheader("Content-Length", str(3 << 20))
        connection.endheaders()
        self.assertEqual(connection.getresponse().status, 413)
        connection.close()
        self.assertEqual(client.post(b"BX-REQUEST 1\n", "/other")[0], 404)


class FaultTest(ServerTest):
    def test_injected_faults(self):
        ann = self.rider()
        cases = [({"retry": True}, 1), ({"nothing": True}, 4), ({"fail": ["newgame", 9]}, 2)]
        for faults, error in cases:
            with self.subTest(faults=faults):
                self.faults(reset=True, **faults)
                self.assertEqual(ann.send([("newgame", QUALIFYING)])[0], error)
        self.faults(reset=True, few_columns=["newgame", 1])
        self.assertEqual(len(ann.send([("newgame", QUALIFYING)])[2]["newgame"]), 1)
        self.faults(reset=True, garbage=True)
        self.assertFalse(Client(self.server, "x").post(b"BX-REQUEST 1\n")[1].startswith(b"BX-ANSWER"))
        self.faults(reset=True, drop=True)
        with self.assertRaises((http.client.HTTPException, ConnectionError)):
            Client(self.server, "x").post(b"BX-REQUEST 1\n")


if __name__ == "__main__":
    unittest.main()
