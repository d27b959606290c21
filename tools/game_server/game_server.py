#!/usr/bin/env python3
"""A local game server for the game's online modes: accounts, sessions,
credits, rides, rankings, ghosts, ride checks and statistics, kept in
SQLite, spoken over HTTP/1.0 in the protocol of
docs/game-server-protocol.md.

    python3 tools/game_server/game_server.py [--port 8707] [--db game_server.db]

It listens on 127.0.0.1 unless told otherwise. Error injection for tests:
--fail COMMAND:CODE, --retry, --nothing, --drop, --garbage,
--few-columns COMMAND[:N], --delay SECONDS; with --control the same
switches can be changed at run time (POST /control, JSON) and the stored
counts read (GET /control).
"""

import argparse
import json
import logging
import os
import re
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import commands  # noqa: E402
import protocol  # noqa: E402
from store import Store  # noqa: E402

log = logging.getLogger("game_server")

DEFAULT_PORT = 8707
DEFAULT_PATH = "/bx07/server"
MAX_BODY_BYTES = 2 << 20
MAX_CONTROL_BYTES = 4096
CLIENT_HASH_PATTERN = re.compile(r"^[0-9a-f]{32}$")


class Faults:
    """The errors the server makes on purpose."""

    FIELDS = ("fail", "retry", "nothing", "drop", "garbage", "few_columns", "delay")

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.fail = None          # (command, code)
        self.retry = False
        self.nothing = False
        self.drop = False
        self.garbage = False
        self.few_columns = None   # (command, columns kept)
        self.delay = 0.0

    def set(self, values):
        with self.lock:
            if values.get("reset"):
                self.reset()
            for name in self.FIELDS:
                if name in values:
                    value = values[name]
                    if name in ("fail", "few_columns") and value is not None:
                        value = (str(value[0]), int(value[1]))
                    elif name == "delay":
                        value = max(0.0, min(120.0, float(value)))
                    elif name not in ("fail", "few_columns"):
                        value = bool(value)
                    setattr(self, name, value)

    def snapshot(self):
        with self.lock:
            return {name: getattr(self, name) for name in self.FIELDS}


class Settings:
    def __init__(self, args):
        self.path = args.path
        self.validity_ms = args.validity_ms
        self.client_hashes = set(args.client_hash or [])
        self.tournaments = {}
        for text in args.tournament or []:
            tournament, track = (int(part) for part in text.split(":"))
            self.tournaments[tournament] = track
        self.checkers = set(args.checker or [])
        self.lease_seconds = args.lease_seconds
        self.control = args.control


class Context:
    def __init__(self, store, settings, nick, session):
        self.store = store
        self.settings = settings
        self.nick = nick
        self.session = session


class GameServer(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 512

    def __init__(self, address, settings, store, faults):
        super().__init__(address, Handler)
        self.settings = settings
        self.store = store
        self.faults = faults

    def answer(self, request, peer):
        """The Answer to a parsed request."""
        faults = self.faults.snapshot()
        answer = protocol.Answer()
        names = ", ".join(command.name for command in request.commands)
        if faults["retry"]:
            answer.error = 1
            return answer
        if faults["nothing"]:
            answer.error = 4
            return answer

        nick, failure = self.authenticate(request, answer)
        if failure is not None:
            answer.error = failure[0]
            if failure[0] == 2:
                answer.failed = (-1, failure[1], failure[2])
            log.info("%s: %s refused: %s", peer, names, commands.clean(failure[2]))
            return answer

        store = self.store
        with store.lock:
            store.begin()
            try:
                context = Context(store, self.settings, nick, request.session_id_given)
                for index, command in enumerate(request.commands):
                    handler = commands.HANDLERS.get(command.name)
                    if handler is None:
                        raise commands.CommandError(commands.ERROR_WRONGCOMMAND, "unknown command %s" % command.name)
                    if nick is None and command.name not in commands.WITHOUT_LOGIN:
                        raise commands.CommandError(commands.ERROR_NOTAUTHORIZED, "log in first")
                    if faults["fail"] and faults["fail"][0] == command.name:
                        raise commands.CommandError(faults["fail"][1], "injected failure of %s" % command.name)
                    columns = handler(context, command)
                    if faults["few_columns"] and faults["few_columns"][0] == command.name:
                        columns = columns[:faults["few_columns"][1]]
                    answer.commands.append((command.name, columns))
                store.commit()
            except commands.CommandError as error:
                store.rollback()
                answer = protocol.Answer()
                answer.session = self.session_values(request, nick)
                answer.error = 2
                answer.failed = (index, error.code, error.message)
                log.info("%s: %s failed at %s: %d %s", peer, names, commands.clean(command.name), error.code,
                         commands.clean(error.message))
                return answer
            except Exception:
                store.rollback()
                log.exception("%s: %s broke the server", peer, names)
                answer = protocol.Answer()
                answer.error = 2
                answer.failed = (-1, commands.ERROR_INTERNALERROR, "internal error")
                return answer
        answer.session.update(self.session_values(request, nick))
        log.info("%s: %s by %s", peer, names, commands.clean(nick) if nick else "(no log-in)")
        return answer

    def session_values(self, request, nick):
        return {"sessionid": request.session_id_given} if nick and request.session_id_given else {}

    def authenticate(self, request, answer):
        """(nick or None, None) or (None, (error, code, message))."""
        request.session_id_given = None
        session_id = request.session.get("sessionid")
        if session_id:
            with self.store.lock:
                nick = self.store.session_nick(session_id)
            if nick is None:
                answer.session["sessionid"] = ""
                return None, (1, commands.ERROR_NEWSESSIONID, "the session has ended: log in again")
            request.session_id_given = session_id
            return nick, None
        if request.login is None:
            return None, None
        edition, language, nick, password_hash, _text, client_hash = request.login
        if self.settings.client_hashes:
            version_ok = client_hash in self.settings.client_hashes
        else:
            version_ok = CLIENT_HASH_PATTERN.match(client_hash) is not None
        if not version_ok:
            return None, (2, commands.ERROR_INVALIDVERSION, "this version of the game is not accepted")
        secret = self.store.user_secret(nick)
        if secret is None:
            return None, (2, commands.ERROR_WRONGNICKNAME, "no account of that nickname")
        if not Store.password_matches(secret, password_hash):
            return None, (2, commands.ERROR_WRONGPASSWORD, "wrong password")
        try:
            edition_number = int(edition)
        except ValueError:
            edition_number = 0
        with self.store.lock:
            request.session_id_given = self.store.open_session(nick, edition_number, language)
        log.info("%s logged in", commands.clean(nick))
        return nick, None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "BxGameServer/1"
    timeout = 30

    def log_message(self, format, *args):  # noqa: A002 - the base's name
        log.debug("%s %s", self.address_string(), commands.clean(format % args))

    def read_body(self, limit):
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self.send_error(411, "Content-Length required")
            return None
        if length < 0 or length > limit:
            self.send_error(413, "request too long")
            return None
        return self.rfile.read(length)

    def reply(self, status, body, content_type="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.server.settings.control and self.path == "/control":
            body = json.dumps({"counts": self.server.store.counts(),
                               "faults": self.server.faults.snapshot()}).encode()
            self.reply(200, body, "application/json")
        else:
            self.send_error(404)

    def do_POST(self):
        if self.server.settings.control and self.path == "/control":
            body = self.read_body(MAX_CONTROL_BYTES)
            if body is None:
                return
            try:
                self.server.faults.set(json.loads(body))
            except (ValueError, TypeError, IndexError, AttributeError):
                self.send_error(400, "bad control")
                return
            self.reply(200, b"ok\n")
            return
        if self.path != self.server.settings.path:
            self.send_error(404)
            return
        body = self.read_body(MAX_BODY_BYTES)
        if body is None:
            return
        peer = self.address_string()
        faults = self.server.faults.snapshot()
        if faults["delay"]:
            time.sleep(faults["delay"])
        if faults["drop"]:
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if faults["garbage"]:
            self.reply(200, b"<html>this is no answer</html>\n")
            return
        try:
            request = protocol.parse_request(body)
        except protocol.ProtocolError as error:
            log.info("%s: refused a body that is no request (%s)", peer, error)
            self.send_error(400, "not a request")
            return
        self.reply(200, self.server.answer(request, peer).encode())


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="The local game server.")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="port (default %d; 0: any free one)" % DEFAULT_PORT)
    parser.add_argument("--path", default=DEFAULT_PATH, help="request path (default %s)" % DEFAULT_PATH)
    parser.add_argument("--db", default="game_server.db", help="SQLite file (default game_server.db; :memory: keeps nothing)")
    parser.add_argument("--first-credit", type=int, choices=range(1, 2 ** 31), metavar="N",
                        help="issue credits counting up from N (default: random ones)")
    parser.add_argument("--validity-ms", type=int, default=900000, help="how long a game stays valid")
    parser.add_argument("--client-hash", action="append", help="an accepted client version hash (default: any 32 hex digits)")
    parser.add_argument("--tournament", action="append", help="a running tournament, ID:TRACK")
    parser.add_argument("--checker", action="append", help="a nickname allowed to check rides")
    parser.add_argument("--lease-seconds", type=float, default=120.0,
                        help="how long an unchecked ride handed to a checker is kept from the others (default 120)")
    parser.add_argument("--control", action="store_true", help="allow /control (error injection, counts)")
    parser.add_argument("--port-file", help="write the port listened on to this file once listening")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--fail", help="fail COMMAND with CODE: COMMAND:CODE")
    parser.add_argument("--retry", action="store_true", help="ask every request to be sent again")
    parser.add_argument("--nothing", action="store_true", help="answer every request with nothing to report")
    parser.add_argument("--drop", action="store_true", help="drop every connection without an answer")
    parser.add_argument("--garbage", action="store_true", help="answer every request with text that is no answer")
    parser.add_argument("--few-columns", help="answer COMMAND with its first N columns only: COMMAND[:N] (N 1)")
    parser.add_argument("--delay", type=float, default=0.0, help="seconds to wait before answering")
    return parser.parse_args(argv)


def make_server(args):
    faults = Faults()
    initial = {"retry": args.retry, "nothing": args.nothing, "drop": args.drop, "garbage": args.garbage,
               "delay": args.delay}
    if args.fail:
        command, code = args.fail.split(":")
        initial["fail"] = (command, int(code))
    if args.few_columns:
        command, _, kept = args.few_columns.partition(":")
        initial["few_columns"] = (command, int(kept or 1))
    faults.set(initial)
    return GameServer((args.host, args.port), Settings(args), Store(args.db, args.first_credit), faults)


def main(argv=None):
    args = parse_arguments(sys.argv[1:] if argv is None else argv)
    logging.basicConfig(level=logging.DEBUG if args.verbose else logging.INFO,
                        format="%(asctime)s %(levelname)s %(message)s")
    server = make_server(args)
    port = server.server_address[1]
    log.info("game server on http://%s:%d%s", args.host, port, args.path)
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as port_file:
            port_file.write("%d\n" % port)
        os.replace(args.port_file + ".tmp", args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
