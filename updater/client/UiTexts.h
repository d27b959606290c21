#pragma once

// The Updater's user-interface texts 0 to 12, as the update client and the
// window show them. They are the English texts until a language is chosen.
enum UiText
{
    UiTextNoConnection = 8,
    UiTextUpdaterDownloadFailed = 9,
    UiTextFileNotUpdated = 10,
    UiTextNoData = 11,
    UiTextCount = 13
};

// Text number id (0 to 12); any other number gives the empty text.
const char16_t* GetUiText(int id);
