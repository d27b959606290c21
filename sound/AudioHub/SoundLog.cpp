#include "sound/AudioHub/SoundLog.h"

#include "base/log/Log.h"

namespace Sound {

Wm3::LogCategory LOGSND("sound", Wm3::LOG_LEVEL_WARNING);

void WriteSoundLog(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acLine)
{
    const Wm3::LogCategory& rkCategory = pkCategory ? *pkCategory : Wm3::LogCategory::GetDefault();
    switch (eLevel)
    {
    case Wm3::LOG_LEVEL_ERROR:
        Wm3::LogError(rkCategory, "%s", acLine);
        break;
    case Wm3::LOG_LEVEL_WARNING:
        Wm3::LogWarning(rkCategory, "%s", acLine);
        break;
    case Wm3::LOG_LEVEL_INFO:
        Wm3::LogInfo(rkCategory, "%s", acLine);
        break;
    default:
        Wm3::LogDebug(rkCategory, "%s", acLine);
        break;
    }
}

}  // namespace Sound
