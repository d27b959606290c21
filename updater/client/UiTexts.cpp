#include "updater/client/UiTexts.h"

namespace {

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

}  // namespace

const char16_t* GetUiText(int id)
{
    return id >= 0 && id < UiTextCount ? EnglishTexts[id] : u"";
}
