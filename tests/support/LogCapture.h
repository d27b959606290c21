#pragma once

#include <memory>
#include <string>
#include <vector>

// Records the process log while it lives (every level the default category
// lets through: errors, warnings and infos).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a recorded line holds fragment.
    bool Contains(const std::string& fragment) const;
    // How many recorded lines hold fragment.
    size_t Count(const std::string& fragment) const;
    size_t GetLineQuantity() const { return m_pkLines->size(); }

private:
    std::shared_ptr<std::vector<std::string>> m_pkLines;
};
