#include "base/log/LogCategory.h"

#include "base/core/TArray.h"

namespace Wm3 {

namespace {

// Made at the first category's construction, so it outlives every category
// made during static initialisation.
TArray<LogCategory*>& Categories()
{
    static TArray<LogCategory*> categories;
    return categories;
}

// Makes "default" during static initialisation, whatever asks for it first.
const LogCategory& g_kDefaultCategory = LogCategory::GetDefault();

}  // namespace

LogCategory::LogCategory(const char* name, int level)
    : m_kName(name), m_iLevel(level), m_iIndex(Categories().Append(this))
{
}

LogCategory::~LogCategory()
{
    TArray<LogCategory*>& categories = Categories();
    categories.Remove(m_iIndex);
    for (int i = m_iIndex; i < categories.GetQuantity(); ++i)
        categories[i]->m_iIndex = i;
}

const LogCategory& LogCategory::GetDefault()
{
    static LogCategory category("default", LOG_LEVEL_INFO);
    return category;
}

int LogCategory::GetCategoryQuantity()
{
    return Categories().GetQuantity();
}

const LogCategory* LogCategory::GetCategory(int index)
{
    if (index < 0 || index >= Categories().GetQuantity())
        return nullptr;
    return Categories()[index];
}

}  // namespace Wm3
