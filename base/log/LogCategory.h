#pragma once

#include "base/core/String.h"

namespace Wm3 {

// Message levels: a message is written when its level is not above the level
// of its category.
enum LogLevel
{
    LOG_LEVEL_ERROR = 0,
    LOG_LEVEL_WARNING = 1,
    LOG_LEVEL_INFO = 2,
    LOG_LEVEL_DEBUG = 3
};

// A named log category with its own level. Each category appends itself to
// the process-wide category list on construction (its index is its position
// there) and removes itself on destruction, so a category in an unloaded
// plug-in leaves nothing behind. Categories are held by address: they are
// neither copied nor moved.
class LogCategory
{
public:
    LogCategory(const char* name, int level);
    ~LogCategory();

    LogCategory(const LogCategory&) = delete;
    LogCategory& operator=(const LogCategory&) = delete;

    const String& GetName() const { return m_kName; }
    int GetLevel() const { return m_iLevel; }
    int GetIndex() const { return m_iIndex; }

    // True when a message of the given level is written in this category.
    bool Accepts(int level) const { return level <= m_iLevel; }

    // The category "default" (level 2), made during static initialisation.
    static const LogCategory& GetDefault();

    // The process-wide category list.
    static int GetCategoryQuantity();
    static const LogCategory* GetCategory(int index);

private:
    String m_kName;
    int m_iLevel;
    int m_iIndex;
};

}  // namespace Wm3
