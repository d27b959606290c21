// Saves the profile file of the folder given as the argument over and
// over, each save giving every profile's nickname the next letter, until
// it is killed.
#include "bx/app/BxProfileConfig.h"
#include "platform/arbor/xml/XmlDocumentIO.h"

#include <string>

#include <unistd.h>

int main(int iArguments, char** aacArguments)
{
    if (iArguments != 2 || chdir(aacArguments[1]) != 0)
        return 1;
    BxProfileConfig kProfiles;
    if (!kProfiles.Init(Wm3::LoadWritableXmlDocument(BxProfileConfig::FILE_NAME)))
        return 1;
    for (int iSave = 0;; ++iSave)
    {
        const std::u16string kNickname(2000, static_cast<char16_t>(u'a' + iSave % 26));
        for (int i = 0; i < kProfiles.GetProfiles(); ++i)
            kProfiles.GetBxProfile(i)->SetNickname(kNickname);
        if (!kProfiles.Save())
            return 2;
    }
}
