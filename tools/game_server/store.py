"""The game server's SQLite store. Every statement is parameterised; one lock
serialises the connection, so every answer sees one consistent state."""

import hashlib
import hmac
import secrets
import sqlite3
import threading
import time

SCHEMA = """
CREATE TABLE IF NOT EXISTS users (
    nick TEXT PRIMARY KEY,
    salt BLOB NOT NULL,
    password_key BLOB NOT NULL,
    email TEXT, firstname TEXT, lastname TEXT, birthyear TEXT,
    country INTEGER, zipcode TEXT, male INTEGER, infomode INTEGER, edition INTEGER,
    created REAL NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    id TEXT PRIMARY KEY, nick TEXT NOT NULL, edition INTEGER, language TEXT, created REAL NOT NULL);
CREATE TABLE IF NOT EXISTS credits (
    credit INTEGER PRIMARY KEY, nick TEXT NOT NULL, track INTEGER NOT NULL, tournament INTEGER NOT NULL,
    issued REAL NOT NULL, valid_ms INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS rides (
    id INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT NOT NULL, track INTEGER NOT NULL,
    tournament INTEGER NOT NULL, time INTEGER NOT NULL, credit INTEGER NOT NULL, data BLOB NOT NULL,
    level INTEGER NOT NULL, comment TEXT, created REAL NOT NULL);
CREATE INDEX IF NOT EXISTS rides_by_race ON rides (track, tournament, level, time);
CREATE TABLE IF NOT EXISTS ride_leases (
    ride INTEGER PRIMARY KEY, session TEXT NOT NULL, until REAL NOT NULL);
CREATE TABLE IF NOT EXISTS player_stats (
    id INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT NOT NULL, track INTEGER, tournament INTEGER,
    weather INTEGER, time_ms INTEGER, meters INTEGER, starts INTEGER, finishes INTEGER, laps INTEGER);
CREATE TABLE IF NOT EXISTS ad_stats (
    id INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT NOT NULL, track INTEGER, position INTEGER, ad INTEGER,
    count INTEGER, races INTEGER, replays INTEGER, time1 REAL, time2 REAL);
"""

# The slow hash kept of the password hash a client sends (its own form is a
# password equivalent, so it is never stored as it is).
SCRYPT_N = 1 << 14
SCRYPT_R = 8
SCRYPT_P = 1
SALT_BYTES = 16


def password_key(password_hash, salt):
    return hashlib.scrypt(password_hash.encode("utf-8"), salt=salt, n=SCRYPT_N, r=SCRYPT_R, p=SCRYPT_P, dklen=32)


class Store:
    def __init__(self, path, first_credit=None):
        """first_credit: credits are issued counting up from it (a credit seeds the ride's bike, so a scripted
        ride is reproducible only with known credits); None issues random ones."""
        self.lock = threading.RLock()
        self.next_credit = first_credit
        self.db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        if path != ":memory:":
            # WAL with NORMAL sync: a crash of the machine may lose the last
            # requests but never breaks the file, and a commit costs no fsync.
            self.db.execute("PRAGMA journal_mode=WAL")
            self.db.execute("PRAGMA synchronous=NORMAL")
        self.db.executescript(SCHEMA)

    # Transactions: the caller holds the lock around begin ... commit/rollback.
    def begin(self):
        self.db.execute("BEGIN IMMEDIATE")

    def commit(self):
        self.db.execute("COMMIT")

    def rollback(self):
        self.db.execute("ROLLBACK")

    def execute(self, sql, parameters=()):
        return self.db.execute(sql, parameters)

    # Accounts and sessions.
    def has_user(self, nick):
        return self.execute("SELECT 1 FROM users WHERE nick = ?", (nick,)).fetchone() is not None

    def has_email(self, email):
        return self.execute("SELECT 1 FROM users WHERE lower(email) = lower(?)", (email,)).fetchone() is not None

    def add_user(self, nick, password_hash, fields):
        salt = secrets.token_bytes(SALT_BYTES)
        key = password_key(password_hash, salt)
        self.execute(
            "INSERT INTO users (nick, salt, password_key, email, firstname, lastname, birthyear, country, zipcode,"
            " male, infomode, edition, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (nick, salt, key, fields["email"], fields["firstname"], fields["lastname"], fields["birthyear"],
             fields["country"], fields["zipcode"], fields["male"], fields["infomode"], fields["edition"],
             time.time()))

    def user_secret(self, nick):
        """(salt, key) of an account, or None."""
        with self.lock:
            return self.execute("SELECT salt, password_key FROM users WHERE nick = ?", (nick,)).fetchone()

    @staticmethod
    def password_matches(secret, password_hash):
        salt, key = secret
        return hmac.compare_digest(password_key(password_hash, salt), key)

    def open_session(self, nick, edition, language):
        session_id = secrets.token_hex(16)
        self.execute("INSERT INTO sessions (id, nick, edition, language, created) VALUES (?, ?, ?, ?, ?)",
                     (session_id, nick, edition, language, time.time()))
        return session_id

    def session_nick(self, session_id):
        row = self.execute("SELECT nick FROM sessions WHERE id = ?", (session_id,)).fetchone()
        return row[0] if row else None

    # Games and rides.
    def issue_credit(self, nick, track, tournament, valid_ms):
        with self.lock:
            while True:
                if self.next_credit is None:
                    credit = secrets.randbelow(2 ** 31 - 2) + 1
                else:
                    credit, self.next_credit = self.next_credit, self.next_credit % (2 ** 31 - 1) + 1
                if self.execute("SELECT 1 FROM credits WHERE credit = ?", (credit,)).fetchone() is None:
                    break
            self.execute("INSERT INTO credits (credit, nick, track, tournament, issued, valid_ms)"
                         " VALUES (?, ?, ?, ?, ?, ?)", (credit, nick, track, tournament, time.time(), valid_ms))
        return credit

    def take_credit(self, credit, nick):
        """(track, tournament) of an issued, unused and still valid credit of nick, which is used up; or None."""
        row = self.execute("SELECT track, tournament, issued, valid_ms FROM credits WHERE credit = ? AND nick = ?"
                           " AND used = 0", (credit, nick)).fetchone()
        if row is None or time.time() > row[2] + row[3] / 1000.0:
            return None
        self.execute("UPDATE credits SET used = 1 WHERE credit = ?", (credit,))
        return row[0], row[1]

    def add_ride(self, nick, track, tournament, ride_time, credit, data):
        cursor = self.execute(
            "INSERT INTO rides (nick, track, tournament, time, credit, data, level, created)"
            " VALUES (?, ?, ?, ?, ?, ?, 1, ?)", (nick, track, tournament, ride_time, credit, data, time.time()))
        return cursor.lastrowid

    def ranking(self, track, tournament):
        """The best ride of each player still in the ranking, fastest first: [(nick, time, data, credit, level, id)]."""
        rows = self.execute(
            "SELECT nick, time, data, credit, level, id FROM rides WHERE track = ? AND tournament = ? AND level > 0"
            " ORDER BY time, id", (track, tournament)).fetchall()
        seen = set()
        best = []
        for row in rows:
            if row[0] not in seen:
                seen.add(row[0])
                best.append(row)
        return best

    def lease(self, ride, session, seconds):
        """Hands the unchecked ride to the checking session for seconds, unless another session holds it;
        whether the session holds it now."""
        now = time.time()
        row = self.execute("SELECT session, until FROM ride_leases WHERE ride = ?", (ride,)).fetchone()
        if row is not None and row[0] != session and row[1] > now:
            return False
        self.execute("INSERT OR REPLACE INTO ride_leases (ride, session, until) VALUES (?, ?, ?)",
                     (ride, session, now + seconds))
        return True

    def set_checked(self, track, tournament, nick, level, comment):
        """Sets the level of the best ride of nick still waiting for its check; whether there was one."""
        row = self.execute("SELECT id FROM rides WHERE track = ? AND tournament = ? AND nick = ? AND level = 1"
                           " ORDER BY time, id LIMIT 1", (track, tournament, nick)).fetchone()
        if row is None:
            return False
        self.execute("UPDATE rides SET level = ?, comment = ? WHERE id = ?", (level, comment, row[0]))
        self.execute("DELETE FROM ride_leases WHERE ride = ?", (row[0],))
        return True

    # Statistics.
    def add_player_stats(self, nick, values):
        self.execute("INSERT INTO player_stats (nick, track, tournament, weather, time_ms, meters, starts, finishes,"
                     " laps) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", (nick,) + tuple(values))

    def add_ad_stats(self, nick, records):
        self.db.executemany("INSERT INTO ad_stats (nick, track, position, ad, count, races, replays, time1, time2)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", [(nick,) + tuple(r) for r in records])

    def counts(self):
        with self.lock:
            return {table: self.execute("SELECT COUNT(*) FROM " + table).fetchone()[0]
                    for table in ("users", "sessions", "credits", "rides", "player_stats", "ad_stats")}
