/*
 * Turns a compiled-in table of texts in two languages into an XML document and returns it as a
 * string. MakeStrings walks the sections that GetTexts hands out, in table order, and passes each
 * one's texts to AddTexts together with the element they belong under: the root for a section
 * without a name, a new section element otherwise. The table is built once and only read, while
 * the document is built afresh for each call. A new text therefore needs only a new row in the
 * table.
 */
#include "tools/demo/StringsFile.h"

#include <tinyxml.h>

#include <string>
#include <vector>

#include "tools/demo/XmlText.h"

namespace {

// One text in both languages. The members are bare pointers and nothing is copied or freed, which
// works because the rows of GetTexts hold string literals that live as long as the program. A
// pointer into a temporary string would dangle by the time AddTexts reads it.
struct Text
{
    // Keys repeat across sections, as "mode0" does in "getghost" and "getghost_help", so a key
    // identifies a text only together with its section. Nothing here looks for duplicates: a key
    // repeated within one section would simply give two string elements. It is an identifier and
    // not a description of the wording, as "label_city" on the post code and "button_game" on
    // leaving the race show.
    const char* m_acKey;
    // Must not be null, as TinyXML builds a string from the pointer without a check; that goes for
    // the key and the German text too.
    const char* m_acEnglish;
    // Last in the row, so a row with only two strings still compiles and leaves this null. Give a
    // text its German wording even when both are the same, as in {"button_okay", "OK", "OK"}.
    // Bracketed names such as [left] are written out as they stand and appear in both wordings of
    // a text, so keep them untranslated.
    const char* m_acGerman;
};

// A group of texts that ends up under one parent element. Sections do not nest. A named section
// with no texts would still be written, as an element without children.
struct Section
{
    // Compared with null and not by length, so an empty name would still open a section element.
    // Two sections of the same name are not merged: each would give its own element.
    const char* m_acName;  // null: outside every section
    std::vector<Text> m_kTexts;
};

// Hands out the one table by reference, without a copy. The static inside is built on the first
// call, once even if several threads arrive together, and the reference stays valid until static
// objects are destroyed at exit. Nothing writes to the table after that, so callers can share it.
const std::vector<Section>& GetTexts()
{
    static const std::vector<Section> s_kSections{
        {nullptr,
         {
             // Race.
             {"hint_music", "[nexttrack] and [prevtrack] change the music.", "[nexttrack] und [prevtrack] wechseln die Musik."},
             {"message_passed_timeout", "Your online time is up: this ride does not count.",
              "Deine Online-Zeit ist abgelaufen: diese Fahrt zählt nicht."},
             {"dialog_winner", "Winner", "Sieger"},
             {"dialog_loser", "Second", "Zweiter"},
             {"message_hitkey_finish", "Finished! Press a key to go on.", "Im Ziel! Drücke eine Taste, um weiterzumachen."},
             {"message_newgame", "Registering the race with the game server ...", "Das Rennen wird beim Spielserver angemeldet ..."},
             {"message_sendgame", "Sending your ride ...", "Deine Fahrt wird gesendet ..."},
             {"message_getghost", "Fetching the ghost's ride ...", "Die Fahrt des Geists wird geholt ..."},
             {"message_network_error", "The game server cannot be reached.", "Der Spielserver ist nicht erreichbar."},
             {"message_network_retry", "The game server asks you to try again.", "Der Spielserver bittet dich, es noch einmal zu versuchen."},
             // Menus.
             {"help_page0", "Steer with [left] and [right], pedal with [accel] and brake with [break].",
              "Lenke mit [left] und [right], tritt mit [accel] in die Pedale und bremse mit [break]."},
             {"help_page1", "[camera] changes the camera, [gearup] and [geardown] change gear.",
              "[camera] wechselt die Kamera, [gearup] und [geardown] schalten."},
             {"help_page2", "Pass every checkpoint and reach the finish as fast as you can.",
              "Fahre durch alle Kontrollpunkte und so schnell du kannst ins Ziel."},
             {"message_noemptyfields", "Please fill in every field.", "Bitte fülle alle Felder aus."},
             {"message_profileexists", "A profile of that name exists already.", "Ein Profil dieses Namens gibt es schon."},
             {"message_profilename_letters", "A profile name may hold Latin letters, digits, the German umlauts and ß.",
              "Ein Profilname darf lateinische Buchstaben, Ziffern, Umlaute und ß enthalten."},
             {"message_hitkey_escape", "Press the new key, or Escape to keep the old one.",
              "Drücke die neue Taste oder Escape, um die alte zu behalten."},
             {"message_track_unavailable", "This track is not installed.", "Diese Strecke ist nicht installiert."},
             {"message_updater", "Looking for an update ...", "Es wird nach einer Aktualisierung gesucht ..."},
             {"message_startqualifying", "Signing in for the qualifying ...", "Anmeldung zur Qualifikation ..."},
             {"message_starttournament", "Signing in for the tournament ...", "Anmeldung zum Turnier ..."},
             // Registration.
             {"message_register", "Sending your registration ...", "Deine Registrierung wird gesendet ..."},
             {"message_register_ok", "You are registered. Welcome, [nickname]!", "Du bist registriert. Willkommen, [nickname]!"},
             {"message_register_nickname", "The game server refused the nickname.", "Der Spielserver hat den Spitznamen abgelehnt."},
             {"message_register_password", "The game server refused the password.", "Der Spielserver hat das Passwort abgelehnt."},
             {"message_register_email", "The game server refused the e-mail address.", "Der Spielserver hat die E-Mail-Adresse abgelehnt."},
             {"message_register_name", "The game server refused the first name.", "Der Spielserver hat den Vornamen abgelehnt."},
             {"message_register_surname", "The game server refused the surname.", "Der Spielserver hat den Nachnamen abgelehnt."},
             {"message_register_birthyear", "The game server refused the year of birth.", "Der Spielserver hat das Geburtsjahr abgelehnt."},
             {"message_register_country", "The game server refused the country.", "Der Spielserver hat das Land abgelehnt."},
             {"message_register_zip", "The game server refused the post code.", "Der Spielserver hat die Postleitzahl abgelehnt."},
             {"message_bad_nickname", "Please choose a nickname.", "Bitte wähle einen Spitznamen."},
             {"message_bad_password", "Please choose a password.", "Bitte wähle ein Passwort."},
             {"message_bad_name", "Please enter your first name.", "Bitte gib deinen Vornamen ein."},
             {"message_bad_surname", "Please enter your surname.", "Bitte gib deinen Nachnamen ein."},
             {"message_bad_email", "Please enter a valid e-mail address.", "Bitte gib eine gültige E-Mail-Adresse ein."},
             {"message_bad_birthyear", "Please enter your year of birth.", "Bitte gib dein Geburtsjahr ein."},
             {"message_bad_zip", "Please enter your post code.", "Bitte gib deine Postleitzahl ein."},
             {"message_bad_sex", "Please choose male or female.", "Bitte wähle männlich oder weiblich."},
             {"message_password_confirm_missmatch", "The two passwords differ.", "Die beiden Passwörter sind verschieden."},
             {"country0", "Please choose", "Bitte wählen"},
             {"country1", "Germany", "Deutschland"},
             {"country2", "Austria", "Österreich"},
             {"country3", "Switzerland", "Schweiz"},
             {"country4", "France", "Frankreich"},
             {"country5", "Italy", "Italien"},
             {"country6", "Netherlands", "Niederlande"},
             {"country7", "Belgium", "Belgien"},
             {"country8", "Denmark", "Dänemark"},
             {"country9", "Poland", "Polen"},
             {"country10", "Czech Republic", "Tschechien"},
             {"country11", "United Kingdom", "Großbritannien"},
             {"country12", "Spain", "Spanien"},
             {"country13", "Sweden", "Schweden"},
             {"country14", "Norway", "Norwegen"},
             {"country15", "United States", "Vereinigte Staaten"},
             // Dialog titles, buttons and labels.
             {"title_mainmenu", "Main menu", "Hauptmenü"},
             {"title_playmenu", "Play", "Spielen"},
             {"title_optionsmenu", "Options", "Optionen"},
             {"title_help", "Help", "Hilfe"},
             {"title_credits", "Credits", "Mitwirkende"},
             {"title_profilesmenu", "Profiles", "Profile"},
             {"title_profilenew", "New profile", "Neues Profil"},
             {"title_optionsplayer", "Player", "Spieler"},
             {"title_optionssound", "Sound", "Klang"},
             {"title_optionscontrol", "Controls", "Steuerung"},
             {"title_trackselection", "Choose a track", "Wähle eine Strecke"},
             {"title_login", "Sign in", "Anmelden"},
             {"title_agb", "Terms of use", "Nutzungsbedingungen"},
             {"title_registration", "Registration", "Registrierung"},
             {"title_race_game", "Ready to ride?", "Bereit zur Fahrt?"},
             {"title_race_paused", "Paused", "Pause"},
             {"title_race_result", "Results", "Ergebnisse"},
             {"title_race_ghost", "Ghost", "Geist"},
             {"race_disqualified_title", "Disqualified: a checkpoint was missed.",
              "Disqualifiziert: ein Kontrollpunkt wurde ausgelassen."},
             {"race_badperformance_message", "Your computer is too slow for a fair race with these settings.",
              "Dein Rechner ist mit diesen Einstellungen zu langsam für ein faires Rennen."},
             {"race_ghost_delete_message", "Delete this ghost's ride?", "Die Fahrt dieses Geists löschen?"},
             {"tvmenu_message", "Replays for television", "Wiederholungen fürs Fernsehen"},
             {"updater_error_message", "A new version is needed to play online.",
              "Für das Online-Spiel wird eine neue Version gebraucht."},
             {"help_message", "Steer with [left] and [right], pedal with [accel] and brake with [break].",
              "Lenke mit [left] und [right], tritt mit [accel] in die Pedale und bremse mit [break]."},
             {"credits_text", "Demo content made by the build.\nFont: DejaVu Sans.",
              "Demo-Inhalte vom Build erzeugt.\nSchrift: DejaVu Sans."},
             {"agb_text", "Ride fair. Results are stored on the game server.",
              "Fahre fair. Ergebnisse werden auf dem Spielserver gespeichert."},
             {"button_play", "Play", "Spielen"},
             {"button_options", "Options", "Optionen"},
             {"button_help", "Help", "Hilfe"},
             {"button_credits", "Credits", "Mitwirkende"},
             {"button_website", "Website", "Webseite"},
             {"button_exit", "Exit", "Beenden"},
             {"button_training", "Training", "Training"},
             {"button_qualify", "Qualifying", "Qualifikation"},
             {"button_challenge", "Challenge", "Herausforderung"},
             {"button_back", "Back", "Zurück"},
             {"button_profiles", "Profiles", "Profile"},
             {"button_player", "Player", "Spieler"},
             {"button_sound", "Sound", "Klang"},
             {"button_control", "Controls", "Steuerung"},
             {"button_next", "Next", "Weiter"},
             {"button_page_up", "\u25B2", "\u25B2"},
             {"button_page_down", "\u25BC", "\u25BC"},
             {"button_add", "New", "Neu"},
             {"button_delete", "Delete", "Löschen"},
             {"button_okay", "OK", "OK"},
             {"button_cancel", "Cancel", "Abbrechen"},
             {"button_retry", "Retry", "Wiederholen"},
             {"button_update", "Update", "Aktualisieren"},
             {"button_menu", "Menu", "Menü"},
             {"button_batch", "Start", "Starten"},
             {"button_register", "Register", "Registrieren"},
             {"button_reset", "Defaults", "Standard"},
             {"button_race", "Race", "Rennen"},
             {"button_accept", "Accept", "Annehmen"},
             {"button_send", "Send", "Senden"},
             {"button_less_short", "<", "<"},
             {"button_more_short", ">", ">"},
             {"button_resume", "Resume", "Weiterfahren"},
             {"button_restart", "Restart", "Neu starten"},
             {"button_replay", "Replay", "Wiederholung"},
             {"button_game", "Leave the race", "Rennen verlassen"},
             {"button_ghost", "Ghost", "Geist"},
             {"button_pause", "Pause", "Pause"},
             {"track_name0", "Track 1", "Strecke 1"},
             {"track_name1", "Track 2", "Strecke 2"},
             {"track_name2", "Track 3", "Strecke 3"},
             {"label_profile_name", "Name", "Name"},
             {"label_nickname", "Nickname", "Spitzname"},
             {"label_password", "Password", "Passwort"},
             {"label_confirm", "Password again", "Passwort wiederholen"},
             {"label_email", "E-mail", "E-Mail"},
             {"label_name", "First name", "Vorname"},
             {"label_surname", "Surname", "Nachname"},
             {"label_dayofbirth", "Year of birth", "Geburtsjahr"},
             {"label_country", "Country", "Land"},
             {"label_city", "Post code", "Postleitzahl"},
             {"label_male", "Male", "Männlich"},
             {"label_female", "Female", "Weiblich"},
             {"label_info", "Send me news", "Schickt mir Neuigkeiten"},
             {"label_global", "Overall", "Gesamt"},
             {"label_engine", "Bike", "Fahrrad"},
             {"label_effects", "Effects", "Effekte"},
             {"label_interface", "Menus", "Menüs"},
             {"label_music", "Music", "Musik"},
             {"label_key_left", "Steer left", "Links lenken"},
             {"label_key_right", "Steer right", "Rechts lenken"},
             {"label_key_accel", "Pedal", "Treten"},
             {"label_key_break", "Brake", "Bremsen"},
             {"label_key_jump", "Jump", "Springen"},
             {"label_key_gearup", "Gear up", "Hochschalten"},
             {"label_key_geardown", "Gear down", "Herunterschalten"},
             {"label_key_camera", "Camera", "Kamera"},
             {"label_key_nexttrack", "Next song", "Nächstes Lied"},
             {"label_key_prevtrack", "Previous song", "Voriges Lied"},
             {"label_beginner", "Beginner", "Anfänger"},
             {"label_show_ghost", "Show the ghost", "Geist zeigen"},
             {"label_result_name", "Name", "Name"},
             {"label_result_time", "Time", "Zeit"},
             {"label_result_distance", "Distance", "Strecke"},
             {"label_result_speed", "Top speed", "Höchstgeschwindigkeit"},
             {"label_result_team", "Team", "Team"},
             // The settings window.
             {"startup_title", "Settings", "Einstellungen"},
             {"startup_resolution", "Resolution", "Auflösung"},
             {"startup_colordepth", "Colour depth", "Farbtiefe"},
             {"startup_refresh", "Refresh rate", "Bildwiederholrate"},
             {"startup_fullscreen", "Full screen", "Vollbild"},
             {"startup_fullscreen_off", "Off", "Aus"},
             {"startup_fullscreen_on", "On", "An"},
             {"startup_viewdist", "View distance", "Sichtweite"},
             {"startup_viewdist_500", "500 m", "500 m"},
             {"startup_viewdist_1000", "1000 m", "1000 m"},
             {"startup_viewdist_1500", "1500 m", "1500 m"},
             {"startup_viewdist_2000", "2000 m", "2000 m"},
             {"startup_effects", "Effects", "Effekte"},
             {"startup_effects_0", "Off", "Aus"},
             {"startup_effects_1", "Low", "Niedrig"},
             {"startup_effects_2", "Medium", "Mittel"},
             {"startup_effects_3", "High", "Hoch"},
             {"startup_performance", "Performance", "Leistung"},
             {"startup_quality", "Quality", "Qualität"},
             {"startup_minfps", "Lowest frame rate", "Niedrigste Bildrate"},
             {"startup_auto_help", "The test drives a track and picks the settings your computer runs smoothly.",
              "Der Test fährt eine Strecke und wählt die Einstellungen, die dein Rechner flüssig schafft."},
             {"startup_result_ok", "Your computer runs the game smoothly with these settings.",
              "Dein Rechner schafft das Spiel mit diesen Einstellungen flüssig."},
             {"startup_result_bad", "Your computer is too slow for these settings.", "Dein Rechner ist für diese Einstellungen zu langsam."},
             {"startup_manualhelp", "Choose the settings yourself.", "Wähle die Einstellungen selbst."},
             {"startup_button_ok", "Play", "Spielen"},
             {"startup_button_config", "Settings", "Einstellungen"},
             {"startup_button_help", "Help", "Hilfe"},
             {"startup_button_exit", "Exit", "Beenden"},
             {"startup_button_manual", "Manual", "Manuell"},
             {"startup_button_benchmark", "Test", "Testen"},
             {"startup_button_reset", "Reset", "Zurücksetzen"},
             {"startup_button_cancel", "Cancel", "Abbrechen"},
             {"startup_button_accept", "Accept", "Übernehmen"},
         }},
        {"online", {{"timed_out", "Time is up", "Zeit abgelaufen"}}},
        {"replay", {{"play", "Play", "Abspielen"}, {"pause", "Pause", "Pause"}}},
        {"getghost",
         {
             {"mode0", "No ghost", "Kein Geist"},
             {"mode1", "Best ride of the day", "Beste Fahrt des Tages"},
             {"mode2", "Best ride ever", "Beste Fahrt überhaupt"},
             {"mode3", "Ride at a rank", "Fahrt auf einem Rang"},
             {"mode4", "Ride of a player", "Fahrt eines Spielers"},
             {"mode5", "Ride near a time", "Fahrt nahe einer Zeit"},
         }},
        {"getghost_help",
         {
             {"mode0", "You ride alone.", "Du fährst allein."},
             {"mode1", "The fastest ride of today.", "Die schnellste Fahrt von heute."},
             {"mode2", "The fastest ride of all.", "Die schnellste Fahrt von allen."},
             {"mode3", "Enter the rank in the ranking.", "Gib den Rang in der Rangliste ein."},
             {"mode4", "Enter the player's nickname.", "Gib den Spitznamen des Spielers ein."},
             {"mode5", "Enter a time in seconds.", "Gib eine Zeit in Sekunden ein."},
         }},
        {"profilesmenu", {{"active", "Active profile:", "Aktives Profil:"}}},
        {"profiledelete", {{"title", "Delete the profile", "Profil löschen"}}},
    };
    return s_kSections;
}

// Appends one string element per text to rkParent, after the children it already has. The parent
// is only borrowed, and has to be the element inside the document: additions to an original that
// was already copied in would not show up there.
void AddTexts(TiXmlElement& rkParent, const std::vector<Text>& rkTexts)
{
    for (const Text& rkText : rkTexts)
    {
        // InsertEndChild clones the temporary and returns the clone, which the parent owns and
        // deletes. The attributes therefore go on the returned pointer; set on the temporary after
        // this call, they would vanish with it. ToElement is needed because the call returns a
        // plain node, and it yields the element here since an element was inserted.
        TiXmlElement* pkString = rkParent.InsertEndChild(TiXmlElement("string"))->ToElement();
        // TinyXML keeps attributes in the order they are first set, so the row {"button_play",
        // "Play", "Spielen"} is stored as key="button_play", en="Play", de="Spielen". A third
        // language would take another member in Text and another line here.
        pkString->SetAttribute("key", rkText.m_acKey);
        // The wording goes in raw. On printing, TinyXML escapes what XML reserves, such as the
        // sign in "button_less_short", and writes the line break in "credits_text" as a character
        // reference, without which an XML reader would turn it into a space. Escaping such a
        // character by hand in the table would escape it twice.
        pkString->SetAttribute("en", rkText.m_acEnglish);
        pkString->SetAttribute("de", rkText.m_acGerman);
    }
}

}  // namespace

// Builds the whole document in memory and prints it at the end. The order of insertion is the
// order of the output: the declaration, the root, then texts and sections as the table lists them.
std::string MakeStrings()
{
    TiXmlDocument kDocument;
    kDocument.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* pkRoot = kDocument.InsertEndChild(TiXmlElement("strings"))->ToElement();
    // The value must stay equal to one of the language attributes AddTexts writes; renaming "en"
    // there means changing it here.
    pkRoot->SetAttribute("fallback", "en");
    for (const Section& rkSection : GetTexts())
    {
        // The unnamed section is first in the table, so its texts precede the section elements.
        // The test also keeps a null name away from SetAttribute below, which cannot take one.
        if (!rkSection.m_acName)
        {
            AddTexts(*pkRoot, rkSection.m_kTexts);
            continue;
        }
        // Inserted empty and filled afterwards through the returned pointer. "online" becomes a
        // section element with name="online" that holds one string element, whose key is
        // "timed_out".
        TiXmlElement* pkSection = pkRoot->InsertEndChild(TiXmlElement("section"))->ToElement();
        pkSection->SetAttribute("name", rkSection.m_acName);
        AddTexts(*pkSection, rkSection.m_kTexts);
    }
    // The result is a string of its own, so kDocument can go out of scope here and take its nodes
    // with it.
    return PrintXml(kDocument);
}
