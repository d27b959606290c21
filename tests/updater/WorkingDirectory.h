#pragma once

#include <string>

// Makes directory the working directory while the object lives (the
// updater writes installed files relative to it).
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& directory);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string m_kPrevious;
};
