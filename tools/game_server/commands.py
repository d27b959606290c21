"""What the game server does for each command of a request.

Each handler gets the context (store, player, settings) and the command and
returns the command's response columns, or raises CommandError, which fails
the whole request with a server error code.
"""

import base64
import logging
import re
import struct

log = logging.getLogger("game_server")

# The server's error codes (the client names 0 to 16).
ERROR_NOTAUTHORIZED = 1
ERROR_NEWSESSIONID = 2
ERROR_INVALIDVERSION = 3
ERROR_WRONGNICKNAME = 4
ERROR_WRONGPASSWORD = 5
ERROR_WRONGARGUMENTS = 7
ERROR_INTERNALERROR = 8
ERROR_INVALIDCREDIT = 13
ERROR_NOTOURNAMENT = 14
ERROR_WRONGCOMMAND = 15

# Codes of the registration that name a form field.
REGISTER_NICK = 17
REGISTER_PASSWORD = 18
REGISTER_EMAIL = 19
REGISTER_FIRSTNAME = 20
REGISTER_LASTNAME = 21
REGISTER_BIRTHYEAR = 22
REGISTER_COUNTRY = 23
REGISTER_ZIPCODE = 27

AD_RECORD = struct.Struct(">HiHBBBff")
MAX_RANKING = 100
NICK_PATTERN = re.compile(r"^[A-Za-z0-9_\-. '\u00c0-\u017f]{3,20}$")
PASSWORD_HASH_PATTERN = re.compile(r"^[A-Za-z0-9+/]{43}=$")


class CommandError(Exception):
    def __init__(self, code, message):
        super().__init__(message)
        self.code = code
        self.message = message


def clean(text):
    """A value fit for a log line: control characters and '|' escaped."""
    return "".join(c if c.isprintable() and c != "|" else "\\x%02x" % ord(c) for c in str(text))


def required(command, name):
    value = command.get(name)
    if value is None:
        raise CommandError(ERROR_WRONGARGUMENTS, "%s: missing %s" % (command.name, name))
    return value


def int_parameter(command, name, default=None):
    if default is not None and command.get(name) is None:
        return default
    value = required(command, name)
    try:
        number = int(value.decode("ascii"))
    except (UnicodeDecodeError, ValueError):
        raise CommandError(ERROR_WRONGARGUMENTS, "%s: %s is no number" % (command.name, name)) from None
    if not -2 ** 31 <= number < 2 ** 31:
        raise CommandError(ERROR_WRONGARGUMENTS, "%s: %s is out of range" % (command.name, name))
    return number


def text_parameter(command, name, default=None):
    if default is not None and command.get(name) is None:
        return default
    value = required(command, name)
    try:
        return value.decode("utf-8")
    except UnicodeDecodeError:
        raise CommandError(ERROR_WRONGARGUMENTS, "%s: %s is no UTF-8" % (command.name, name)) from None


def race_of(context, command):
    """(track, tournament) the command's track parameters select: a qualifying track or a tournament."""
    if command.get("tournamentid") is not None:
        tournament = int_parameter(command, "tournamentid")
        if tournament not in context.settings.tournaments:
            raise CommandError(ERROR_NOTOURNAMENT, "no tournament %d" % tournament)
        return context.settings.tournaments[tournament], tournament
    return int_parameter(command, "track"), -1


def format_time(ms):
    return "%d:%02d.%03d" % (ms // 60000, ms // 1000 % 60, ms % 1000)


def newgame(context, command):
    track, tournament = race_of(context, command)
    valid_ms = context.settings.validity_ms
    credit = context.store.issue_credit(context.nick, track, tournament, valid_ms)
    return [credit, valid_ms, tournament if tournament >= 0 else track]


def getghost(context, command):
    mode = int_parameter(command, "mode")
    track, tournament = race_of(context, command)
    ranking = context.store.ranking(track, tournament)
    parameter = text_parameter(command, "parameter", "") if mode > 2 else ""
    chosen = None
    if mode == 1 and ranking:
        chosen = 0
    elif mode == 2:
        chosen = next((i for i, row in enumerate(ranking) if row[0] == context.nick), None)
    elif mode == 3:
        try:
            rank = int(parameter)
        except ValueError:
            raise CommandError(ERROR_WRONGARGUMENTS, "getghost: the rank is no number") from None
        chosen = rank - 1 if 1 <= rank <= len(ranking) else None
    elif mode == 4:
        chosen = next((i for i, row in enumerate(ranking) if row[0] == parameter), None)
    elif mode == 5:
        try:
            wanted = int(parameter)
        except ValueError:
            raise CommandError(ERROR_WRONGARGUMENTS, "getghost: the time is no number") from None
        if ranking:
            chosen = min(range(len(ranking)), key=lambda i: (abs(ranking[i][1] - wanted), i))
    elif mode not in (1, 2):
        raise CommandError(ERROR_WRONGARGUMENTS, "getghost: no mode %d" % mode)
    if chosen is None:
        return []  # no such ride: the command answers without columns
    return [chosen + 1, ranking[chosen][2]]


def sendgame(context, command):
    credit = int_parameter(command, "credit")
    data = command.get("data")
    ride_time = int_parameter(command, "time")
    if not data or ride_time < 0:
        raise CommandError(ERROR_WRONGARGUMENTS, "sendgame: no ride or a negative time")
    race = context.store.take_credit(credit, context.nick)
    if race is None:
        raise CommandError(ERROR_INVALIDCREDIT, "the credit was not issued to you, is used or has run out")
    track, tournament = race
    context.store.add_ride(context.nick, track, tournament, ride_time, credit, data)
    ranking = context.store.ranking(track, tournament)
    rank = next(i for i, row in enumerate(ranking) if row[0] == context.nick) + 1
    messages = ["Your time: %s" % format_time(ride_time),
                "Your best ride is rank %d of %d" % (rank, len(ranking))]
    return [len(messages), rank] + messages


def getranking(context, command):
    track, tournament = race_of(context, command)
    quantity = max(1, min(MAX_RANKING, int_parameter(command, "maxquantity", 9)))
    ranking = context.store.ranking(track, tournament)[:quantity]
    fields = []
    for rank, row in enumerate(ranking, 1):
        fields += [str(rank), row[0], str(row[1])]
    return [",".join(fields)]


def require_checker(context, command):
    if context.nick not in context.settings.checkers:
        raise CommandError(ERROR_NOTAUTHORIZED, "%s is for the ride checkers" % command.name)


def getuncheckedgames(context, command):
    require_checker(context, command)
    max_level = int_parameter(command, "maxlevel")
    max_position = int_parameter(command, "maxrankingpos")
    quantity = max(0, min(MAX_RANKING, int_parameter(command, "maxquantity")))
    track, tournament = race_of(context, command)
    # Each unchecked ride goes to one checking session at a time, so that
    # several checkers share the work without judging a ride twice; a lease
    # that runs out (its checker went away) frees the ride again.
    columns = []
    for position, (nick, ride_time, data, credit, level, ride) in enumerate(context.store.ranking(track, tournament), 1):
        if position > max_position or len(columns) == quantity:
            break
        if level <= max_level and context.store.lease(ride, context.session, context.settings.lease_seconds):
            columns.append(("%s,%d,%d," % (nick, ride_time, credit)).encode("utf-8") + data)
    return columns + [str(len(columns))]


def setcheckedgame(context, command):
    require_checker(context, command)
    if command.get("tournamentid") is not None:
        track, tournament = race_of(context, command)
    else:
        track, tournament = int_parameter(command, "track"), -1
    nick = text_parameter(command, "nick")
    level = int_parameter(command, "level")
    comment = text_parameter(command, "comment", "")
    if level not in (2, -1):
        raise CommandError(ERROR_WRONGARGUMENTS, "setcheckedgame: level %d" % level)
    if not context.store.set_checked(track, tournament, nick, level, comment):
        raise CommandError(ERROR_WRONGARGUMENTS, "setcheckedgame: no unchecked ride of %s" % nick)
    log.info("ride of %s on track %d tournament %d checked: level %d (%s)", clean(nick), track, tournament, level,
             clean(comment))
    return []


def stats_player(context, command):
    # Statistics never fail a request: their answers are not read, and the
    # client has let go of them already.
    try:
        values = (int_parameter(command, "track"), int_parameter(command, "tournamentid", -1),
                  int_parameter(command, "weather"), int_parameter(command, "overalltime_ms"),
                  int_parameter(command, "cnt_m"), int_parameter(command, "cnt_race_starts"),
                  int_parameter(command, "cnt_race_finished"), int_parameter(command, "cnt_rounds"))
    except CommandError as error:
        log.warning("statistics of %s dropped: %s", clean(context.nick), clean(error.message))
        return []
    context.store.add_player_stats(context.nick, values)
    return []


def stats_ads(context, command):
    try:
        blob = base64.b64decode(command.get("data", b""), validate=True)
    except ValueError:
        blob = None
    if blob is None or len(blob) % AD_RECORD.size:
        log.warning("ad statistics of %s dropped: not a list of records", clean(context.nick))
        return []
    context.store.add_ad_stats(context.nick, list(AD_RECORD.iter_unpack(blob)))
    return []


def startqualifyingmode(context, _command):
    return ["Welcome, %s!" % context.nick, "Good luck on the tracks."]


def starttournamentmode(context, _command):
    if not context.settings.tournaments:
        raise CommandError(ERROR_NOTOURNAMENT, "no tournament is running")
    tournament, track = sorted(context.settings.tournaments.items())[0]
    return ["ok", 1, "", 1, 0, "Tournament %d is open." % tournament, track, 0, tournament]


def register_bx(context, command):
    nick = text_parameter(command, "nick")
    fields = {
        "email": text_parameter(command, "email"),
        "firstname": text_parameter(command, "firstname"),
        "lastname": text_parameter(command, "lastname"),
        "birthyear": text_parameter(command, "birthyear"),
        "country": int_parameter(command, "fk_country"),
        "zipcode": text_parameter(command, "zipcode"),
        "male": int_parameter(command, "male"),
        "infomode": int_parameter(command, "infomode"),
        "edition": int_parameter(command, "clientedition"),
    }
    password_hash = text_parameter(command, "pass")
    checks = [
        (NICK_PATTERN.match(nick) and "," not in nick, REGISTER_NICK, "the nickname must be 3 to 20 letters, digits or - _ . ' and blanks"),
        (not context.store.has_user(nick), REGISTER_NICK, "the nickname is taken"),
        (PASSWORD_HASH_PATTERN.match(password_hash), REGISTER_PASSWORD, "the password is not acceptable"),
        (re.match(r"^[^@\s]+@[^@\s]+\.[^@\s]+$", fields["email"]), REGISTER_EMAIL, "the e-mail address is not valid"),
        (0 < len(fields["firstname"]) <= 64, REGISTER_FIRSTNAME, "the first name is missing"),
        (0 < len(fields["lastname"]) <= 64, REGISTER_LASTNAME, "the last name is missing"),
        (re.match(r"^(19|20)[0-9]{2}$", fields["birthyear"]), REGISTER_BIRTHYEAR, "the birth year is not valid"),
        (0 <= fields["country"] < 300, REGISTER_COUNTRY, "the country is not valid"),
        (0 < len(fields["zipcode"]) <= 16, REGISTER_ZIPCODE, "the zip code is not valid"),
    ]
    for passed, code, message in checks:
        if not passed:
            raise CommandError(code, message)
    context.store.add_user(nick, password_hash, fields)
    log.info("account %s registered", clean(nick))
    return []


HANDLERS = {
    "newgame": newgame,
    "getghost": getghost,
    "sendgame": sendgame,
    "getranking": getranking,
    "getuncheckedgames": getuncheckedgames,
    "setcheckedgame": setcheckedgame,
    "stats_player": stats_player,
    "stats_ads": stats_ads,
    "startqualifyingmode": startqualifyingmode,
    "starttournamentmode": starttournamentmode,
    "register_bx": register_bx,
}

# The commands a request without a session or log-in may carry.
WITHOUT_LOGIN = ("register_bx",)
