/*
 * Holds the user-interface texts as four parallel tables and one pointer to the table in use.
 * SelectUiLanguage moves the pointer and GetUiText reads through it, so a change of language shows
 * at the next GetUiText. Pointers already handed out stay valid, since they lead to string
 * literals.
 */
#include "updater/client/UiTexts.h"

#include <string>

namespace {

// The position in the table is the text's number, so the four tables must keep the same order as
// UiText. A table with too few entries would still compile and end in null pointers. Entry 2 has
// no name in UiText.
const char16_t* const EnglishTexts[UiTextCount] = {
    u"Checking Version",
    u"New Updater",
    u"Play",
    u"Error",
    u"A temporary file could not be created.",
    u"Updating the Updater failed.",
    u"Packets",
    u"Skip",
    u"No Connection",
    u"Could not download the new Updater.",
    u"The file could not be updated.",
    u"No data were received.",
    u"Remaining",
};

const char16_t* const GermanTexts[UiTextCount] = {
    u"\u00dcberpr\u00fcfe Version",
    u"Neuer Updater",
    u"Spielen",
    u"Fehler",
    u"Die Datei konnte nicht angelegt werden.",
    u"Fehler beim Erneuern des Updaters.",
    u"Pakete",
    u"\u00dcberspringen",
    u"Keine Verbindung",
    u"Updater konnte nicht heruntergeladen werden.",
    u"Die Datei konnte nicht erneuert werden.",
    u"Es wurden keine g\u00fcltigen Daten empfangen.",
    u"Restzeit",
};

const char16_t* const FrenchTexts[UiTextCount] = {
    u"Comparaison de versions",
    u"Nouvel Updater",
    u"Jouer",
    u"Une erreur est survenue.",
    u"Erreur lors de l'\u00e9limination du fichier temporaire.",
    u"Erreur lors du renouvellement de l'Updater.",
    u"Paquets",
    u"Interrompre",
    u"Aucune connexion n'a pu \u00eatre \u00e9tablie avec le serveur.",
    u"Erreur lors du t\u00e9l\u00e9chargement du nouvel Updater.",
    u"Le fichier n'a pas pu \u00eatre renouvel\u00e9.",
    u"Aucune donn\u00e9e n'a \u00e9t\u00e9 re\u00e7ue.",
    u"rem.",
};

const char16_t* const RomanshTexts[UiTextCount] = {
    u"Cumparegliar versiun",
    u"Nov Updater",
    u"Giugar",
    u"Errur",
    u"Errur en connex cun l'allontanaziun da datoteca Tempr\u00e4r.",
    u"Errur en connex cun la restauraziun dad Updaters.",
    u"Pachets",
    u"Interrumper",
    u"Betg pussaivel da crear collliaziun cun il Server.",
    u"Errur en connex cun download dal nov Updaters.",
    u"Errur cun actualisar la datoteca.",
    u"Naginas datas.",
    u"rem.",
};

const char16_t* const* s_pkTexts = EnglishTexts;

// Changes only A to Z and does not depend on the locale, as tolower would.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const char16_t* GetUiText(int id)
{
    // The empty text instead of null lets callers append the result to a string unchecked.
    return id >= 0 && id < UiTextCount ? s_pkTexts[id] : u"";
}

void SelectUiLanguage(const char* code)
{
    std::string lower = code ? code : "";
    for (char& c : lower)
        c = Lower(c);
    // Codes are compared whole: "FR" becomes "fr" and matches, but "de-ch" falls through to
    // English, as "en" does.
    if (lower.empty() || lower == "de")
        s_pkTexts = GermanTexts;
    else if (lower == "fr")
        s_pkTexts = FrenchTexts;
    else if (lower == "rm")
        s_pkTexts = RomanshTexts;
    else
        s_pkTexts = EnglishTexts;
}
