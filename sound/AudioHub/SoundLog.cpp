/*
 * Sends a finished line to the log function that matches its level, either in the given category
 * or, for a null one, through the overloads that take no category.
 */
#include "sound/AudioHub/SoundLog.h"

#include "base/log/Log.h"

namespace Sound {

Wm3::LogCategory& LOGSND = *new Wm3::LogCategory("sound", Wm3::LOG_LEVEL_WARNING);

void WriteSoundLog(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acLine)
{
    if (!pkCategory)
    {
        switch (eLevel)
        {
        case Wm3::LOG_LEVEL_ERROR:
            // The line is passed as an argument to "%s", so a percent sign in it is printed and
            // not read as a format.
            Wm3::LogError("%s", acLine);
            break;
        case Wm3::LOG_LEVEL_WARNING:
            Wm3::LogWarning("%s", acLine);
            break;
        case Wm3::LOG_LEVEL_INFO:
            Wm3::LogInfo("%s", acLine);
            break;
        default:
            Wm3::LogDebug("%s", acLine);
            break;
        }
        return;
    }
    switch (eLevel)
    {
    case Wm3::LOG_LEVEL_ERROR:
        Wm3::LogError(*pkCategory, "%s", acLine);
        break;
    case Wm3::LOG_LEVEL_WARNING:
        Wm3::LogWarning(*pkCategory, "%s", acLine);
        break;
    case Wm3::LOG_LEVEL_INFO:
        Wm3::LogInfo(*pkCategory, "%s", acLine);
        break;
    // Levels other than error, warning and info are written as debug lines, here as in the switch
    // above.
    default:
        Wm3::LogDebug(*pkCategory, "%s", acLine);
        break;
    }
}

}  // namespace Sound
