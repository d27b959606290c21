/*
 * Builds the GUI layout as a TinyXML tree and adds its text, together with the font it names, to
 * the demo's files. The helpers at the top each append one element or a small group to a parent,
 * and the Add...Dialogs, AddMenus and AddHuds functions combine them into whole screens. Positions
 * are pixels relative to the parent, computed from the dialog's own size where a helper can read
 * it back. Texts are written as keys, not as wording. MakeGuiXml runs the builders on one root and
 * prints the tree once it is complete.
 */
#include "tools/demo/GuiFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "tools/demo/DemoFiles.h"
#include "tools/demo/XmlText.h"

namespace {

// These three set the common spacing. LINE is the distance from one form row to the next, and the
// elements in a row are LINE - 4 = 30 high, which leaves a gap of 4.
const int BUTTON_HEIGHT = 40;
const int MARGIN = 20;
const int LINE = 34;

// One element of the layout with its rectangle.
TiXmlElement* AddElement(TiXmlElement* pkParent, const char* acType, const std::string& rkId, int iX, int iY,
                         int iWidth, int iHeight)
{
    // InsertEndChild stores a clone and returns the node inside the tree, so the temporary may go
    // away. The tree owns the element, and the returned pointer is good only as long as the tree
    // lives.
    TiXmlElement* pkElement = pkParent->InsertEndChild(TiXmlElement(acType))->ToElement();
    // An empty id leaves the attribute out, which the callers use for labels that need no name.
    if (!rkId.empty())
        pkElement->SetAttribute("id", rkId.c_str());
    pkElement->SetAttribute("x", iX);
    pkElement->SetAttribute("y", iY);
    pkElement->SetAttribute("width", iWidth);
    pkElement->SetAttribute("height", iHeight);
    return pkElement;
}

// Appends a top-level element that has a size but no position. The type is a parameter because
// HUDs, message boxes and special menus are made the same way. Width and height must be set here,
// since the helpers below read them back to place their elements.
TiXmlElement* AddDialog(TiXmlElement* pkRoot, const char* acType, const char* acId, int iWidth, int iHeight)
{
    TiXmlElement* pkDialog = pkRoot->InsertEndChild(TiXmlElement(acType))->ToElement();
    pkDialog->SetAttribute("id", acId);
    pkDialog->SetAttribute("width", iWidth);
    pkDialog->SetAttribute("height", iHeight);
    return pkDialog;
}

// Reads the width back from the element, so the size is stored in one place and a changed dialog
// size moves the helpers' elements along. Without the attribute the result stays 0.
int Width(const TiXmlElement* pkDialog)
{
    int iWidth = 0;
    pkDialog->QueryIntAttribute("width", &iWidth);
    return iWidth;
}

int Height(const TiXmlElement* pkDialog)
{
    int iHeight = 0;
    pkDialog->QueryIntAttribute("height", &iHeight);
    return iHeight;
}

// Appends a text element. A null key writes no text attribute at all, as for times and names that
// have no fixed wording. The multiline attribute is written only when wanted.
TiXmlElement* AddText(TiXmlElement* pkParent, const std::string& rkId, const char* acKey, int iX, int iY, int iWidth,
                      int iHeight, const char* acAlign = "left", bool bMultiLine = false)
{
    TiXmlElement* pkText = AddElement(pkParent, "text", rkId, iX, iY, iWidth, iHeight);
    if (acKey)
        pkText->SetAttribute("text", acKey);
    pkText->SetAttribute("align", acAlign);
    if (bMultiLine)
        pkText->SetAttribute("multiline", "true");
    return pkText;
}

// The dialog's title across its top, from the text key.
void AddTitle(TiXmlElement* pkDialog, const char* acKey)
{
    // The title covers y 12 to 52, so the content of a titled dialog has to start below that; the
    // closest one here starts at 56.
    TiXmlElement* pkTitle = AddText(pkDialog, "title", acKey, MARGIN, 12, Width(pkDialog) - 2 * MARGIN, 40, "center");
    pkTitle->SetAttribute("fontsize", 28);
}

// Appends a button whose text key follows from its id: "play" gets "button_play". Buttons with the
// same id in different dialogs therefore share one text. A caller that needs another key sets
// "text" again on the returned element, which replaces the first value.
TiXmlElement* AddButton(TiXmlElement* pkParent, const std::string& rkId, int iX, int iY, int iWidth,
                        int iHeight = BUTTON_HEIGHT)
{
    TiXmlElement* pkButton = AddElement(pkParent, "button", rkId, iX, iY, iWidth, iHeight);
    pkButton->SetAttribute("text", ("button_" + rkId).c_str());
    return pkButton;
}

// Buttons one under the other in the middle of the dialog from iY.
void AddButtonColumn(TiXmlElement* pkDialog, std::initializer_list<const char*> kIds, int iY)
{
    const int iWidth = 300;
    for (const char* acId : kIds)
    {
        // In a dialog 420 wide the button starts at (420 - 300) / 2 = 60. Each step down is 40 +
        // 12 = 52, so the six buttons of "mainmenu" starting at 70 end at 370. The height is not
        // checked against the dialog.
        AddButton(pkDialog, acId, (Width(pkDialog) - iWidth) / 2, iY, iWidth);
        iY += BUTTON_HEIGHT + 12;
    }
}

// Buttons side by side along the dialog's bottom.
void AddButtonRow(TiXmlElement* pkDialog, std::initializer_list<const char*> kIds)
{
    const int iCount = static_cast<int>(kIds.size());
    const int iGap = 12;
    // The buttons share the width left between the margins after the gaps. Five buttons in a
    // dialog 640 wide get (640 - 40 - 48) / 5 = 110 each, and the remainder of 2 stays free on the
    // right. The list must not be empty, as its size is the divisor.
    const int iWidth = (Width(pkDialog) - 2 * MARGIN - (iCount - 1) * iGap) / iCount;
    int iX = MARGIN;
    for (const char* acId : kIds)
    {
        AddButton(pkDialog, acId, iX, Height(pkDialog) - MARGIN - BUTTON_HEIGHT, iWidth);
        iX += iWidth + iGap;
    }
}

// A label on the left and an input on the right.
void AddLabeledInput(TiXmlElement* pkDialog, const char* acLabelKey, const char* acId, int iY, bool bPassword,
                     int iMaxLength, const char* acLabelId = "")
{
    // The label column takes two fifths of the width. At 560 the input starts at 224 and is 560 -
    // 224 - 20 = 316 wide; at 640 it starts at 256 and is 364 wide. Hand-placed elements in the
    // same dialogs repeat these numbers, so they have to change along with this fraction.
    const int iLabel = Width(pkDialog) * 2 / 5;
    AddText(pkDialog, acLabelId, acLabelKey, MARGIN, iY, iLabel - MARGIN, LINE - 4);
    // The input is appended after its label, and AddMenus relies on it being the dialog's last
    // child.
    TiXmlElement* pkInput =
        AddElement(pkDialog, "input", acId, iLabel, iY, Width(pkDialog) - iLabel - MARGIN, LINE - 4);
    pkInput->SetAttribute("maxlength", iMaxLength);
    if (bPassword)
        pkInput->SetAttribute("password", "true");
}

void AddLabeledSlider(TiXmlElement* pkDialog, const char* acId, int iY)
{
    const int iLabel = Width(pkDialog) * 2 / 5;
    AddText(pkDialog, "", ("label_" + std::string(acId)).c_str(), MARGIN, iY, iLabel - MARGIN, LINE - 4);
    // The slider is 22 high and starts 4 lower, which centres it on the label of height 30.
    AddElement(pkDialog, "slider", acId, iLabel, iY + 4, Width(pkDialog) - iLabel - MARGIN, LINE - 12);
}

// Appends a radio button. The buttons of one choice carry the same group name, so the group has to
// match between them.
TiXmlElement* AddRadio(TiXmlElement* pkParent, const char* acId, const char* acKey, const char* acGroup, int iX,
                       int iY, int iWidth)
{
    TiXmlElement* pkRadio = AddElement(pkParent, "radio", acId, iX, iY, iWidth, LINE - 4);
    pkRadio->SetAttribute("text", acKey);
    pkRadio->SetAttribute("group", acGroup);
    return pkRadio;
}

TiXmlElement* AddCheckBox(TiXmlElement* pkParent, const char* acId, const char* acKey, int iX, int iY, int iWidth)
{
    TiXmlElement* pkBox = AddElement(pkParent, "checkbox", acId, iX, iY, iWidth, LINE - 4);
    pkBox->SetAttribute("text", acKey);
    return pkBox;
}

// A message dialog: the message, wrapped, and buttons below.
void AddMessageDialog(TiXmlElement* pkRoot, const char* acType, const char* acId, const char* acMessageKey,
                      std::initializer_list<const char*> kButtons)
{
    // The size is fixed for all message dialogs. The text runs from y 20 to 160 (240 - 60 - 40 =
    // 140 high) and the button row starts at 180, so one margin separates them.
    TiXmlElement* pkDialog = AddDialog(pkRoot, acType, acId, 560, 240);
    AddText(pkDialog, "message", acMessageKey, MARGIN, MARGIN, 560 - 2 * MARGIN, 240 - 3 * MARGIN - BUTTON_HEIGHT,
            "center", true);
    AddButtonRow(pkDialog, kButtons);
}

// Appends the dialogs outside a race. pkDialog is reused for one dialog after another, so each
// block must finish its dialog before the next AddDialog call.
void AddMenus(TiXmlElement* pkRoot)
{
    TiXmlElement* pkDialog = AddDialog(pkRoot, "dialog", "mainmenu", 420, 420);
    AddTitle(pkDialog, "title_mainmenu");
    AddButtonColumn(pkDialog, {"play", "options", "help", "credits", "website", "exit"}, 70);

    pkDialog = AddDialog(pkRoot, "dialog", "playmenu", 420, 320);
    AddTitle(pkDialog, "title_playmenu");
    AddButtonColumn(pkDialog, {"training", "qualify", "challenge", "back"}, 70);

    pkDialog = AddDialog(pkRoot, "dialog", "optionsmenu", 420, 380);
    AddTitle(pkDialog, "title_optionsmenu");
    AddButtonColumn(pkDialog, {"profiles", "player", "sound", "control", "back"}, 70);

    pkDialog = AddDialog(pkRoot, "dialog", "help", 640, 360);
    AddTitle(pkDialog, "title_help");
    AddText(pkDialog, "help", "help_message", MARGIN, 64, 600, 200, "left", true);
    AddButtonRow(pkDialog, {"back", "next"});

    pkDialog = AddDialog(pkRoot, "dialog", "credits", 640, 420);
    pkDialog->SetAttribute("duration", 20);
    AddTitle(pkDialog, "title_credits");
    AddText(pkDialog, "credits", "credits_text", MARGIN, 64, 600, 260, "center", true);
    AddButtonRow(pkDialog, {"back"});

    pkDialog = AddDialog(pkRoot, "profilemenu", "profilesmenu", 560, 520);
    AddTitle(pkDialog, "title_profilesmenu");
    AddText(pkDialog, "active", "profilesmenu_active", MARGIN, 56, 520, LINE - 4, "center");
    // The list holds six rows of 44 and covers y 96 to 360. Its width and row height must agree
    // with the "profile_listitem" template below.
    AddElement(pkDialog, "container", "list", 80, 96, 340, 6 * 44);
    AddButton(pkDialog, "page_up", 440, 96, 100);
    // Puts the button level with the sixth row, at 96 + 220 = 316, as "page_up" is level with the
    // first.
    AddButton(pkDialog, "page_down", 440, 96 + 5 * 44, 100);
    AddButtonRow(pkDialog, {"add", "delete", "player", "back"});

    // The template hangs directly below the root and is found by a name instead of an id. It
    // describes one row as large as a slot of the list above, with a button of height 40 centred
    // in the 44.
    TiXmlElement* pkTemplate = pkRoot->InsertEndChild(TiXmlElement("template"))->ToElement();
    pkTemplate->SetAttribute("name", "profile_listitem");
    TiXmlElement* pkRow = AddElement(pkTemplate, "container", "profile_row", 0, 0, 340, 44);
    // Made with AddElement, not AddButton, so that no "button_profile_id" text key is written.
    AddElement(pkRow, "button", "profile_id", 0, 2, 340, BUTTON_HEIGHT);

    pkDialog = AddDialog(pkRoot, "dialog", "profilenew", 560, 220);
    AddTitle(pkDialog, "title_profilenew");
    AddLabeledInput(pkDialog, "label_profile_name", "profile_name", 80, false, 24);
    // LastChild is the input just added by AddLabeledInput. These two lines have to come before
    // AddButtonRow, after which the last child would be a button.
    pkDialog->LastChild()->ToElement()->SetAttribute("text", "profilenew_profile_name");
    pkDialog->LastChild()->ToElement()->SetAttribute("focus", "true");
    AddButtonRow(pkDialog, {"okay", "cancel"});

    AddMessageDialog(pkRoot, "dialog", "profiledelete", "profiledelete_title", {"delete", "cancel"});
    AddMessageDialog(pkRoot, "messagebox", "messagebox", "messagebox_message", {"okay"});
    AddMessageDialog(pkRoot, "dialog", "networkbox", "networkbox_message", {"retry", "cancel"});
    AddMessageDialog(pkRoot, "dialog", "networkbox_retry", "networkbox_retry_message", {"retry", "cancel"});
    AddMessageDialog(pkRoot, "dialog", "monolog", "monolog_message", {"cancel"});
    AddMessageDialog(pkRoot, "dialog", "updater_error", "updater_error_message", {"update", "cancel"});
    AddMessageDialog(pkRoot, "dialog", "race_badperformance", "race_badperformance_message", {"menu"});
    AddMessageDialog(pkRoot, "dialog", "race_ghost_delete", "race_ghost_delete_message", {"delete", "cancel"});
    AddMessageDialog(pkRoot, "dialog", "tvmenu", "tvmenu_message", {"batch", "exit"});

    // The rider preview (a "model" element) below the player's data.
    pkDialog = AddDialog(pkRoot, "dialog", "optionsplayer", 560, 500);
    AddTitle(pkDialog, "title_optionsplayer");
    AddLabeledInput(pkDialog, "label_nickname", "nickname", 70, false, 24);
    AddLabeledInput(pkDialog, "label_password", "password", 70 + LINE, true, 32);
    // The radios start at 224, in line with the inputs above (560 * 2 / 5), and the second ends at
    // 540, the right margin.
    AddRadio(pkDialog, "male", "label_male", "gender", 224, 70 + 2 * LINE, 140);
    AddRadio(pkDialog, "female", "label_female", "gender", 380, 70 + 2 * LINE, 160);
    AddElement(pkDialog, "model", "biker", MARGIN, 70 + 3 * LINE, 560 - 2 * MARGIN, 220);
    AddButtonRow(pkDialog, {"register", "back"});

    pkDialog = AddDialog(pkRoot, "optionssoundmenu", "optionssound", 560, 340);
    AddTitle(pkDialog, "title_optionssound");
    int iY = 70;
    // Each id gives both the slider's name and its label key, so "music" goes with "label_music".
    for (const char* acId : {"global", "engine", "effects", "interface", "music"})
    {
        AddLabeledSlider(pkDialog, acId, iY);
        iY += LINE;
    }
    AddButtonRow(pkDialog, {"reset", "back"});

    pkDialog = AddDialog(pkRoot, "dialog", "optionscontrol", 640, 520);
    AddTitle(pkDialog, "title_optionscontrol");
    iY = 64;
    // Ten rows at a distance of 38 run from 64 to 440, just above the button row at 460. Another
    // key would need a taller dialog.
    for (const char* acId : {"key_left", "key_right", "key_accel", "key_break", "key_jump", "key_gearup",
                             "key_geardown", "key_camera", "key_nexttrack", "key_prevtrack"})
    {
        AddText(pkDialog, "", ("label_" + std::string(acId)).c_str(), MARGIN, iY, 300, 34);
        // The button gets no text key, unlike those from AddButton.
        AddElement(pkDialog, "button", acId, 340, iY, 280, 34);
        iY += 38;
    }
    AddButtonRow(pkDialog, {"reset", "back"});

    pkDialog = AddDialog(pkRoot, "dialog", "trackselection", 640, 560);
    AddTitle(pkDialog, "title_trackselection");
    // The three tiles start at 20, 224 and 428. Each is 192 wide with a gap of 12, so the last
    // ends at 620, the right margin. The index goes into the id and the text key alike: "track0"
    // shows "track_name0".
    for (int i = 0; i < 3; ++i)
        AddElement(pkDialog, "button", "track" + std::to_string(i), MARGIN + i * 204, 80, 192, 120)
            ->SetAttribute("text", ("track_name" + std::to_string(i)).c_str());
    AddElement(pkDialog, "model", "biker", MARGIN, 212, 640 - 2 * MARGIN, 200);
    AddButton(pkDialog, "player", MARGIN, 420, 296);
    AddButton(pkDialog, "race", 324, 420, 296);
    AddButtonRow(pkDialog, {"okay", "back"});

    pkDialog = AddDialog(pkRoot, "dialog", "login", 560, 260);
    AddTitle(pkDialog, "title_login");
    AddLabeledInput(pkDialog, "label_nickname", "nickname", 70, false, 24);
    AddLabeledInput(pkDialog, "label_password", "password", 70 + LINE, true, 32);
    AddButtonRow(pkDialog, {"okay", "register", "back"});

    pkDialog = AddDialog(pkRoot, "dialog", "agb", 640, 480);
    AddTitle(pkDialog, "title_agb");
    // The text ends at x 560 to leave room for the page buttons at 572. It ends at y 394, where
    // "page_down" (354 + 40) ends as well.
    AddText(pkDialog, "agb", "agb_text", MARGIN, 64, 540, 330, "left", true);
    AddButton(pkDialog, "page_up", 572, 64, 48);
    AddButton(pkDialog, "page_down", 572, 354, 48);
    AddButtonRow(pkDialog, {"accept", "next"});

    pkDialog = AddDialog(pkRoot, "registration", "registration", 640, 560);
    AddTitle(pkDialog, "title_registration");
    iY = 60;
    // The first name gives the label's id and, after "label_", its text key; the second is the
    // input's id. The two can differ in more than the prefix, as "dayofbirth" and
    // "registration_birthyear" do.
    const std::pair<const char*, const char*> akInputs[] = {
        {"nickname", "registration_nickname"}, {"password", "registration_password"},
        {"confirm", "registration_confirm"},   {"email", "registration_email"},
        {"name", "registration_name"},         {"surname", "registration_surname"},
        {"dayofbirth", "registration_birthyear"}};
    // Seven rows starting at 60 leave iY at 60 + 7 * 34 = 298 for the country row. The rows after
    // the loop go on counting from there.
    for (const auto& rkInput : akInputs)
    {
        // The label's id names the field the server may refuse.
        AddLabeledInput(pkDialog, ("label_" + std::string(rkInput.first)).c_str(), rkInput.second, iY,
                        std::string(rkInput.first) == "password" || std::string(rkInput.first) == "confirm", 40,
                        rkInput.first);
        iY += LINE;
    }
    // Built by hand in the columns of AddLabeledInput at width 640: the label ends at 256, and the
    // two buttons enclose the country's name between 256 and 620.
    AddText(pkDialog, "country", "label_country", MARGIN, iY, 236, LINE - 4);
    // AddButton has already written "button_less"; setting the attribute again replaces it with
    // the short text.
    AddButton(pkDialog, "less", 256, iY, 40, LINE - 4)->SetAttribute("text", "button_less_short");
    AddText(pkDialog, "registration_country", nullptr, 300, iY, 276, LINE - 4, "center");
    AddButton(pkDialog, "more", 580, iY, 40, LINE - 4)->SetAttribute("text", "button_more_short");
    iY += LINE;
    // The label id "city" belongs to an input named "registration_zip", so the usual pairing of
    // names does not hold in this row.
    AddLabeledInput(pkDialog, "label_city", "registration_zip", iY, false, 12, "city");
    iY += LINE;
    AddRadio(pkDialog, "registration_male", "label_male", "gender", 256, iY, 160);
    AddRadio(pkDialog, "registration_female", "label_female", "gender", 430, iY, 190);
    iY += LINE;
    AddCheckBox(pkDialog, "registration_info", "label_info", 256, iY, 364);
    AddButtonRow(pkDialog, {"send", "back"});
}

// Appends the dialogs around a race: before it, paused, after it, and for replay and ghosts.
// Elements that recur, such as the song row, keep the same ids in each dialog.
void AddRaceDialogs(TiXmlElement* pkRoot)
{
    TiXmlElement* pkDialog = AddDialog(pkRoot, "dialog", "race_game", 560, 380);
    AddTitle(pkDialog, "title_race_game");
    AddButtonColumn(pkDialog, {"race", "ghost", "menu"}, 64);
    AddCheckBox(pkDialog, "beginner", "label_beginner", 130, 226, 300);
    AddButton(pkDialog, "song_prev", MARGIN, 266, 48)->SetAttribute("text", "button_less_short");
    // The name has no text key and fills x 80 to 480, with a gap of 12 to the button on either
    // side.
    AddText(pkDialog, "song_name", nullptr, 80, 266, 400, BUTTON_HEIGHT, "center");
    AddButton(pkDialog, "song_next", 492, 266, 48)->SetAttribute("text", "button_more_short");
    AddText(pkDialog, "hint", "race_game_hint_music", MARGIN, 316, 520, 44, "center", true)
        ->SetAttribute("fontsize", 16);

    pkDialog = AddDialog(pkRoot, "dialog", "race_paused", 560, 430);
    AddTitle(pkDialog, "title_race_paused");
    AddButtonColumn(pkDialog, {"resume", "restart", "replay", "game"}, 64);
    // The same song row as in "race_game", 50 lower to make room for a fourth column button; the
    // dialog is 50 taller to match.
    AddButton(pkDialog, "song_prev", MARGIN, 316, 48)->SetAttribute("text", "button_less_short");
    AddText(pkDialog, "song_name", nullptr, 80, 316, 400, BUTTON_HEIGHT, "center");
    AddButton(pkDialog, "song_next", 492, 316, 48)->SetAttribute("text", "button_more_short");
    AddText(pkDialog, "hint", "race_paused_hint_music", MARGIN, 366, 520, 44, "center", true)
        ->SetAttribute("fontsize", 16);

    pkDialog = AddDialog(pkRoot, "dialog", "race_disqualified", 560, 200);
    AddTitle(pkDialog, "race_disqualified_title");
    AddButtonRow(pkDialog, {"replay", "restart", "game"});

    // The height of 80 is exactly one button and two margins, so there is no room for a title.
    pkDialog = AddDialog(pkRoot, "dialog", "replay", 560, 80);
    pkDialog->SetAttribute("valign", 2);
    pkDialog->SetAttribute("offset", "0.03");
    AddButtonRow(pkDialog, {"restart", "pause", "game"});

    for (const char* acId : {"race_result", "race_result_train"})
    {
        // The row count also selects the layout: the value 2 adds the height for the images and
        // the images themselves. Changing it for "race_result_train" means changing both tests
        // below.
        const int iRows = std::string(acId) == "race_result" ? 10 : 2;
        // Ten rows give 140 + 320 = 460. Two rows give 140 + 64 + 60 = 264, where the images at
        // 130 to 180 fit between the last row, ending at 122, and the buttons at 204.
        pkDialog = AddDialog(pkRoot, "dialog", acId, 640, 140 + iRows * 32 + (iRows == 2 ? 60 : 0));
        AddTitle(pkDialog, "title_race_result");
        for (int i = 0; i < iRows; ++i)
        {
            const std::string kRow = std::to_string(i);
            const int iY = 60 + i * 32;
            // Row ids count from 0, so the first row is "rank0", "name0" and "time0".
            AddText(pkDialog, "rank" + kRow, nullptr, MARGIN, iY, 60, 30, "right");
            AddText(pkDialog, "name" + kRow, nullptr, 100, iY, 340, 30);
            AddText(pkDialog, "time" + kRow, nullptr, 450, iY, 170, 30, "right");
        }
        if (iRows == 2)
        {
            AddElement(pkDialog, "image", "img0", 100, 130, 200, 50);
            AddElement(pkDialog, "image", "img1", 340, 130, 200, 50);
        }
        AddButtonRow(pkDialog, {"next", "replay", "restart", "game", "okay"});
    }

    pkDialog = AddDialog(pkRoot, "dialog", "race_ghost", 640, 340);
    AddTitle(pkDialog, "title_race_ghost");
    AddButton(pkDialog, "less", MARGIN, 64, 48)->SetAttribute("text", "button_less_short");
    // No text key is written for this button, which fills the space between the two arrow buttons.
    AddElement(pkDialog, "button", "mode", 80, 64, 480, BUTTON_HEIGHT);
    AddButton(pkDialog, "more", 572, 64, 48)->SetAttribute("text", "button_more_short");
    AddText(pkDialog, "parameter_help", nullptr, MARGIN, 114, 600, 30, "center");
    AddElement(pkDialog, "input", "parameter", 170, 150, 300, 30)->SetAttribute("maxlength", 24);
    AddCheckBox(pkDialog, "show", "label_show_ghost", 170, 196, 300);
    AddButtonRow(pkDialog, {"send", "back", "cancel"});

    pkDialog = AddDialog(pkRoot, "dialog", "race_ghost_training", 560, 260);
    AddTitle(pkDialog, "title_race_ghost");
    AddElement(pkDialog, "button", "profile_name", 130, 64, 300, BUTTON_HEIGHT);
    AddCheckBox(pkDialog, "show", "label_show_ghost", 130, 120, 300);
    AddButtonRow(pkDialog, {"delete", "back", "cancel"});
}

// Appends the HUDs, using AddDialog with the type "hud". Most of their texts have no key, only an
// id.
void AddHuds(TiXmlElement* pkRoot)
{
    // At 1240 wide it leaves 40 of the 1280 screen. Three columns of 300 start at 0, 470 and 940,
    // so the middle one is centred and the right one ends at the edge.
    TiXmlElement* pkHud = AddDialog(pkRoot, "hud", "Player", 1240, 90);
    pkHud->SetAttribute("valign", 0);
    pkHud->SetAttribute("offset", "0.02");
    AddText(pkHud, "time", nullptr, 0, 0, 300, 44)->SetAttribute("fontsize", 36);
    AddText(pkHud, "position", nullptr, 0, 46, 300, 36)->SetAttribute("fontsize", 26);
    AddText(pkHud, "name", nullptr, 470, 0, 300, 40, "center")->SetAttribute("fontsize", 26);
    AddText(pkHud, "name2", nullptr, 470, 44, 300, 36, "center");
    AddText(pkHud, "kmh", nullptr, 940, 0, 300, 44, "right")->SetAttribute("fontsize", 36);

    pkHud = AddDialog(pkRoot, "hud", "onlinetime", 300, 40);
    AddText(pkHud, "time", nullptr, 0, 0, 300, 40, "center");

    pkHud = AddDialog(pkRoot, "hud", "Map", 220, 160);
    pkHud->SetAttribute("halign", 2);
    pkHud->SetAttribute("valign", 2);
    pkHud->SetAttribute("offset", "0.02");
    AddElement(pkHud, "image", "track", 0, 0, 220, 120);
    // The two sliders lie below the picture, which ends at 120; the second ends at 144 + 16 = 160,
    // the HUD's full height.
    AddElement(pkHud, "slider", "player", 0, 124, 220, 16)->SetAttribute("ghosted", "true");
    AddElement(pkHud, "slider", "ghost", 0, 144, 220, 16)->SetAttribute("ghosted", "true");

    for (const char* acId : {"Ranking_First", "Ranking_Second"})
    {
        pkHud = AddDialog(pkRoot, "hud", acId, 400, 44);
        // Both HUDs name the element "time", and only the text key differs, such as
        // "Ranking_First_time".
        AddText(pkHud, "time", (std::string(acId) + "_time").c_str(), 0, 0, 400, 44, "center")
            ->SetAttribute("fontsize", 30);
    }

    pkHud = AddDialog(pkRoot, "hud", "trackpos", 300, 30);
    AddText(pkHud, "pos", nullptr, 0, 0, 300, 30);

    for (const char* acId : {"ResultPlayer", "ResultGhost"})
    {
        pkHud = AddDialog(pkRoot, "hud", acId, 520, 200);
        pkHud->SetAttribute("panel", "true");
        AddText(pkHud, "title", "dialog_winner", MARGIN, 8, 480, 36, "center")->SetAttribute("fontsize", 28);
        const char* const apcFields[] = {"name", "time", "distance", "speed", "team"};
        // Each field makes a label without an id and a value named after the field. Five rows of
        // 28 starting at 48 end at 188, inside the height of 200.
        for (size_t i = 0; i < std::size(apcFields); ++i)
        {
            AddText(pkHud, "", ("label_result_" + std::string(apcFields[i])).c_str(), MARGIN, 48 + static_cast<int>(i) * 28,
                    200, 28);
            AddText(pkHud, apcFields[i], nullptr, 230, 48 + static_cast<int>(i) * 28, 270, 28, "right");
        }
    }
}

}  // namespace

// Builds the whole document and returns it as text. The declaration goes in first because XML
// allows nothing before it. pkRoot points into kDocument, so the builders must run while the
// document exists.
std::string MakeGuiXml()
{
    TiXmlDocument kDocument;
    kDocument.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* pkRoot = kDocument.InsertEndChild(TiXmlElement("gui"))->ToElement();
    // This is the path under which AddGuiFiles stores the font; the two must change together.
    pkRoot->SetAttribute("font", "fonts/DejaVuSans.ttf");
    AddMenus(pkRoot);
    AddRaceDialogs(pkRoot);
    AddHuds(pkRoot);
    return PrintXml(kDocument);
}

// Reads the font before adding anything, so an unreadable font leaves rkFiles untouched.
bool AddGuiFiles(DemoFiles& rkFiles)
{
    std::ifstream kFont(BX_DEMO_FONT, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    DemoFiles::Bytes kBytes((std::istreambuf_iterator<char>(kFont)), std::istreambuf_iterator<char>());
    // A file that could not be opened and an empty one both end up here, as both give no bytes.
    if (kBytes.empty())
    {
        std::fprintf(stderr, "make_demo: the GUI font %s cannot be read\n", BX_DEMO_FONT);
        return false;
    }
    return rkFiles.AddText("gui/gui.xml", MakeGuiXml()) && rkFiles.Add("fonts/DejaVuSans.ttf", std::move(kBytes));
}
