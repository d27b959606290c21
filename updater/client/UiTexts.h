#pragma once

// The Updater's user-interface texts 0 to 12, as the update client and the
// window show them. They are the English texts until a language is chosen.
enum UiText
{
    UiTextCheckingVersion = 0,
    UiTextNewUpdater = 1,
    UiTextError = 3,
    UiTextTemporaryFile = 4,
    UiTextUpdaterRenewal = 5,
    UiTextPackets = 6,
    UiTextSkip = 7,
    UiTextNoConnection = 8,
    UiTextUpdaterDownloadFailed = 9,
    UiTextFileNotUpdated = 10,
    UiTextNoData = 11,
    UiTextRemaining = 12,
    UiTextCount = 13
};

// Text number id (0 to 12); any other number gives the empty text.
const char16_t* GetUiText(int id);

// The texts of a language code, letter case ignored: "de" (also an empty
// code) German, "en" English, "fr" French, "rm" Romansh; any other code
// English.
void SelectUiLanguage(const char* code);
